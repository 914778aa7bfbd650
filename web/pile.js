// The page's own world, as the pile program builds it: bodies of two groups falling under
// gravity in the canvas as in a box (the library has no walls: the page puts back every body
// that reaches outside, after each step), and 100 more dropped where the canvas is clicked.
export const bodiesDropped = 100;
const weight = 100; // every falling body's: gravity moves it 0.98 units a step

// Whole numbers from a linear congruential generator of the page's own, so that the same pile
// and the same clicks give the same bodies.
export class Numbers {
  #state = 1;

  // From 0 to range - 1.
  below(range) {
    this.#state = (Math.imul(this.#state, 1664525) + 1013904223) >>> 0;
    return (this.#state >>> 8) % range;
  }
}

// count bodies of radii 4 to 12 at random places of the rectangle from (left, top), at rest;
// their groups alternate. Fewer when the library runs out of memory.
export function dropBodies(world, numbers, count, left, top, width, height) {
  for (let i = 0; i < count; i += 1) {
    const radius = 4 + numbers.below(9);
    const x = left + (numbers.below(1001) * width) / 1000;
    const y = top + (numbers.below(1001) * height) / 1000;
    try {
      world.createBody({ x, y, radius, group: world.bodyCount % 2, weight });
    } catch (error) {
      if (error instanceof RangeError) return;
      throw error;
    }
  }
}

// The pile's factors and count bodies spread over the whole box (the first steps push the
// overlapping ones apart).
export function buildPile(world, numbers, count, width, height) {
  world.setDamping(0.9);
  world.setGravity(9.81);
  dropBodies(world, numbers, count, 0, 0, width, height);
}

// Every body back inside the box from (0, 0) to (width, height): its centre at least its
// radius from each wall (in the middle, along a side shorter than its diameter).
export function keepInsideBox(world, width, height) {
  const inside = (coordinate, radius, side) => {
    if (side < 2 * radius) return side / 2;
    return Math.min(Math.max(coordinate, radius), side - radius);
  };
  for (let i = 0; i < world.bodyCount; i += 1) {
    const body = world.body(i);
    const { radius, x, y } = body;
    const insideX = inside(x, radius, width);
    const insideY = inside(y, radius, height);
    if (insideX !== x) body.x = insideX;
    if (insideY !== y) body.y = insideY;
  }
}
