// The canvas as a window onto the world: a scale and an offset from world units to canvas
// pixels (y down in both), and the bodies drawn as discs coloured by group.
const groupColours = new Map([
  [0, '#ff8000'], // orange, as the pile program draws group 0
  [1, '#2060e0'], // blue
]);
const otherGroups = '#888888';

export class View {
  constructor(scale = 1, offsetX = 0, offsetY = 0) {
    this.scale = scale;
    this.offsetX = offsetX;
    this.offsetY = offsetY;
  }

  // A view that shows every finite body of the world, with a margin.
  static fitting(world, canvas) {
    let [left, top, right, bottom] = [Infinity, Infinity, -Infinity, -Infinity];
    for (let i = 0; i < world.bodyCount; i += 1) {
      const { x, y, radius } = world.body(i);
      const r = Number.isFinite(radius) ? Math.abs(radius) : 0;
      if (!Number.isFinite(x) || !Number.isFinite(y)) continue;
      left = Math.min(left, x - r);
      right = Math.max(right, x + r);
      top = Math.min(top, y - r);
      bottom = Math.max(bottom, y + r);
    }
    if (!(right > left && bottom > top)) return new View();
    const scale = 0.9 * Math.min(canvas.width / (right - left), canvas.height / (bottom - top));
    return new View(scale, canvas.width / 2 - (scale * (left + right)) / 2, canvas.height / 2 - (scale * (top + bottom)) / 2);
  }

  toWorld(canvasX, canvasY) {
    return [(canvasX - this.offsetX) / this.scale, (canvasY - this.offsetY) / this.scale];
  }

  draw(world, context) {
    context.clearRect(0, 0, context.canvas.width, context.canvas.height);
    const discs = new Map();
    for (let i = 0; i < world.bodyCount; i += 1) {
      const { x, y, radius, group } = world.body(i);
      if (!Number.isFinite(x) || !Number.isFinite(y) || !(radius > 0)) continue;
      const colour = groupColours.get(group) ?? otherGroups;
      if (!discs.has(colour)) discs.set(colour, new Path2D());
      const path = discs.get(colour);
      const [cx, cy, r] = [this.offsetX + this.scale * x, this.offsetY + this.scale * y, this.scale * radius];
      path.moveTo(cx + r, cy);
      path.arc(cx, cy, r, 0, 2 * Math.PI);
    }
    for (const [colour, path] of discs) {
      context.fillStyle = colour;
      context.fill(path);
    }
  }
}
