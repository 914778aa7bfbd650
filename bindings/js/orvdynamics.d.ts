// TypeScript declarations of orvdynamics (orvdynamics.js and the modules it re-exports).

export const ORV_X: 0;
export const ORV_Y: 1;
export const ORV_GROUP: 2;
export const ORV_RADIUS: 3;
export const ORV_WEIGHT: 4;
export const ORV_DAMPING: 5;
export const ORV_LINK: 6;
export const ORV_BODY: 7;
export const ORV_GRAVITY_STATE: 8;
export const ORV_GRAVITY_ON: 11;
export const ORV_GRAVITY_DIRECTION: 13;
export const ORV_GRAVITY_DOWN: 15;
export const ORV_GRAVITY: 16;
export const ORV_USER_VALUE: 16;
export const ORV_LINK_FIRST: 17;
export const ORV_LINK_SECOND: 18;
export const ORV_LINK_LENGTH: 19;
export const ORV_LINK_MODE: 20;
export const ORV_LINK_ANCHORED: 21;
export const ORV_LINK_BALANCED: 22;
export const ORV_MOTION_PREVIOUS_X: 0;
export const ORV_MOTION_PREVIOUS_Y: 1;
export const ORV_MOTION_VELOCITY_X: 2;
export const ORV_MOTION_VELOCITY_Y: 3;
export const ORV_RESTORED: 0;
export const ORV_RESTORE_NOT_A_SAVED_WORLD: -1;
export const ORV_RESTORE_NEWER_FORMAT: -2;
export const ORV_RESTORE_WRONG_SIZE: -3;
export const ORV_RESTORE_CHECKSUM_MISMATCH: -4;
export const ORV_RESTORE_COUNTS_DO_NOT_FIT: -5;
export const ORV_RESTORE_LINK_FIELD_OUT_OF_RANGE: -6;
export const ORV_RESTORE_OUT_OF_MEMORY: -7;
export const ORV_VERSION_MAJOR: 0;
export const ORV_VERSION_MINOR: 3;
export const ORV_VERSION_PATCH: 0;

/** A link mode: anchored, balanced, or -1 (inert, as created). */
export type LinkMode = typeof ORV_LINK_ANCHORED | typeof ORV_LINK_BALANCED | -1;

/** A saved world's bytes. */
export type SavedWorld = Uint8Array | ArrayBuffer | ArrayBufferView;

/** The functions of OrvDynamics.h as the module exports them, with its memory, malloc and free. */
export interface Library {
  readonly memory: WebAssembly.Memory;
  orvPhysicsInitialize(): void;
  orvPhysicsFactor(id: number, value: number): void;
  orvPhysicsCreate(kind: number): number;
  orvPhysicsSet(kind: number, property: number, index: number, value: number): void;
  orvPhysicsGet(kind: number, property: number, index: number): number;
  orvPhysicsUpdate(): void;
  orvPhysicsSetMotion(index: number, previousX: number, previousY: number, velocityX: number, velocityY: number): void;
  orvPhysicsGetMotion(field: number, index: number): number;
  orvPhysicsGetFactor(id: number): number;
  /** buffer: an address in memory; capacity and the result: bytes. */
  orvPhysicsSaveState(buffer: number, capacity: bigint): bigint;
  orvPhysicsRestoreState(buffer: number, size: bigint): number;
  /** The hash as a signed 64-bit value; World.stateHash() gives it unsigned. */
  orvPhysicsStateHash(): bigint;
  malloc(size: number): number;
  free(address: number): void;
}

export interface WorldOptions {
  /** Where orvdynamics.wasm is, its bytes, or the compiled module; by default the file beside orvdynamics.js. */
  module?: string | URL | BufferSource | WebAssembly.Module;
}

export interface BodyOptions {
  x?: number;
  y?: number;
  /** Not negative. */
  radius?: number;
  /** Bodies collide when their groups are exactly equal. */
  group?: number;
  /** Per-body scale of gravity. */
  weight?: number;
  /** The caller's own value, any number (NaN included); -1 when not given. */
  userValue?: number;
  /** [vx, vy]: how far the first step moves the body, before damping; at rest when not given. */
  velocity?: [number, number];
}

export interface LinkOptions {
  /** The rest length, not negative. */
  length: number;
  /** ORV_LINK_BALANCED when not given. */
  mode?: LinkMode;
}

export interface GravityOptions {
  /** true when not given. */
  on?: boolean;
}

/** One body of a world, by its index; every property reads from and writes to the library. */
export class Body {
  private constructor();
  readonly world: World;
  readonly index: number;
  x: number;
  y: number;
  group: number;
  radius: number;
  weight: number;
  userValue: number;
  /** Where the last step's integration left the body: the next step measures the displacement from here. */
  previousX: number;
  previousY: number;
  /** Length units per step (after a step: damped). */
  velocityX: number;
  velocityY: number;
  readonly position: [number, number];
  readonly velocity: [number, number];
}

/** One link of a world, by its index. */
export class Link {
  private constructor();
  readonly world: World;
  readonly index: number;
  /** A body index; a Body of the same world may be written. */
  get first(): number;
  set first(value: number | Body);
  get second(): number;
  set second(value: number | Body);
  length: number;
  mode: LinkMode;
}

/** A saved world the library refused; the world is as it was. */
export class RestoreError extends Error {
  /** The ORV_RESTORE_ code, below 0. */
  readonly code: number;
  /** The code's name, such as 'ORV_RESTORE_CHECKSUM_MISMATCH'. */
  readonly reason: string;
}

/** One world, in a WebAssembly instance of its own. */
export class World {
  private constructor();
  static create(options?: WorldOptions): Promise<World>;
  /** The instance's exports. */
  readonly library: Library;
  readonly bodyCount: number;
  readonly linkCount: number;
  setDamping(value: number): void;
  setGravity(strength: number, options?: GravityOptions): void;
  createBody(options?: BodyOptions): Body;
  createLink(first: number | Body, second: number | Body, options: LinkOptions): Link;
  body(index: number): Body;
  link(index: number): Link;
  step(count?: number): void;
  /** The whole world in the library's saved format. */
  snapshot(): Uint8Array;
  /** @throws RestoreError when the library refuses the bytes. */
  restore(saved: SavedWorld): void;
  /** The library's 64-bit state hash, unsigned. */
  stateHash(): bigint;
}
