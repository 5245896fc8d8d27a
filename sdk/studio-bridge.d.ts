// Types of studio-bridge.js. Command failures reject with the shell's error text, a string;
// mistakes the module can see itself (a handler that is not a function, a page outside the
// client) throw or reject with a TypeError or an Error.

/** Every command the client grants to studio pages, in byte order. */
export const grantedCommands: readonly string[];
/** Granted commands that this client always refuses, with the refusal text. */
export const unavailableCommands: Readonly<Record<string, string>>;

export const ShellEvent: {
  readonly Resize: 'shell://resize';
  readonly Move: 'shell://move';
  readonly CloseRequested: 'shell://close-requested';
  readonly Destroyed: 'shell://destroyed';
  readonly Focus: 'shell://focus';
  readonly Blur: 'shell://blur';
  readonly ScaleChange: 'shell://scale-change';
  readonly ThemeChanged: 'shell://theme-changed';
  readonly DragEnter: 'shell://drag-enter';
  readonly DragOver: 'shell://drag-over';
  readonly DragDrop: 'shell://drag-drop';
  readonly DragLeave: 'shell://drag-leave';
  readonly WindowCreated: 'shell://window-created';
  readonly WebviewCreated: 'shell://webview-created';
};

export const BaseDirectory: {
  readonly Audio: 1;
  readonly Cache: 2;
  readonly Config: 3;
  readonly Data: 4;
  readonly LocalData: 5;
  readonly Document: 6;
  readonly Download: 7;
  readonly Picture: 8;
  readonly Public: 9;
  readonly Video: 10;
  readonly Resource: 11;
  readonly Temp: 12;
  readonly AppConfig: 13;
  readonly AppData: 14;
  readonly AppLocalData: 15;
  readonly AppCache: 16;
  readonly AppLog: 17;
  readonly Desktop: 18;
  readonly Executable: 19;
  readonly Font: 20;
  readonly Home: 21;
  readonly Runtime: 22;
  readonly Template: 23;
};
export type BaseDirectory = (typeof BaseDirectory)[keyof typeof BaseDirectory];

export function isShell(): boolean;
export function invoke<T = unknown>(
  command: string,
  payload?: unknown,
  options?: { headers?: Record<string, string> }
): Promise<T>;
export function metadata(): {
  currentWindow: { label: string };
  currentWebview: { label: string };
};
export function convertFileSrc(filePath: string, protocol?: string): string;

export class Channel<T = unknown> {
  constructor(onmessage?: (message: T) => void, onend?: () => void);
  onmessage: ((message: T) => void) | undefined;
  onend: (() => void) | undefined;
  readonly id: number;
  /** "__CHANNEL__:" and the id: what a channel argument takes. */
  readonly reference: string;
  __SHELL_TO_IPC_KEY__(): string;
}

export type ListenerTarget =
  | { kind: 'Any' }
  | { kind: 'App' }
  | { kind: 'AnyLabel' | 'Window' | 'Webview' | 'WebviewWindow'; label: string };
export interface EventEnvelope<T = unknown> {
  event: string;
  payload: T;
  /** The listener id of the handler being called. */
  id: number;
}
export type EventHandler<T = unknown> = (envelope: EventEnvelope<T>) => void;
export type UnlistenFn = () => Promise<null>;
/** A bare label stands for { kind: 'AnyLabel', label }. */
export interface ListenOptions {
  target?: ListenerTarget | string;
}

export function listen<T = unknown>(
  event: string,
  handler: EventHandler<T>,
  options?: ListenOptions
): Promise<UnlistenFn>;
export function once<T = unknown>(
  event: string,
  handler: EventHandler<T>,
  options?: ListenOptions
): Promise<UnlistenFn>;
export function unlisten(event: string, eventId: number): Promise<null>;
export function emit(event: string, payload?: unknown): Promise<null>;
export function emitTo(target: ListenerTarget | string, event: string, payload?: unknown): Promise<null>;

export interface PhysicalPosition {
  x: number;
  y: number;
}
export interface PhysicalSize {
  width: number;
  height: number;
}
export interface Monitor {
  name: string | null;
  size: PhysicalSize;
  position: PhysicalPosition;
  workArea: { position: PhysicalPosition; size: PhysicalSize };
  scaleFactor: number;
}
export type Theme = 'light' | 'dark';

export const app: {
  name(): Promise<string>;
  version(): Promise<string>;
  identifier(): Promise<string>;
  shellVersion(): Promise<string>;
  bundleType(): Promise<'deb' | 'rpm' | 'appimage' | 'msi' | 'nsis' | 'app'>;
  supportsMultipleWindows(): Promise<boolean>;
};

export const path: {
  sep(): string;
  delimiter(): string;
  resolveDirectory(directory: BaseDirectory, path?: string): Promise<string>;
  resolve(...paths: string[]): Promise<string>;
  normalize(path: string): Promise<string>;
  join(...paths: string[]): Promise<string>;
  dirname(path: string): Promise<string>;
  extname(path: string): Promise<string>;
  basename(path: string, ext?: string): Promise<string>;
  isAbsolute(path: string): Promise<boolean>;
};

/** Each takes the label of a window; without one, the page's own window. */
export const windows: {
  getAll(): Promise<string[]>;
  title(label?: string): Promise<string>;
  scaleFactor(label?: string): Promise<number>;
  innerPosition(label?: string): Promise<PhysicalPosition>;
  outerPosition(label?: string): Promise<PhysicalPosition>;
  innerSize(label?: string): Promise<PhysicalSize>;
  outerSize(label?: string): Promise<PhysicalSize>;
  isFullscreen(label?: string): Promise<boolean>;
  isMinimized(label?: string): Promise<boolean>;
  isMaximized(label?: string): Promise<boolean>;
  isFocused(label?: string): Promise<boolean>;
  isDecorated(label?: string): Promise<boolean>;
  isResizable(label?: string): Promise<boolean>;
  isMaximizable(label?: string): Promise<boolean>;
  isMinimizable(label?: string): Promise<boolean>;
  isClosable(label?: string): Promise<boolean>;
  isVisible(label?: string): Promise<boolean>;
  isEnabled(label?: string): Promise<boolean>;
  isAlwaysOnTop(label?: string): Promise<boolean>;
  theme(label?: string): Promise<Theme>;
  currentMonitor(label?: string): Promise<Monitor | null>;
  primaryMonitor(label?: string): Promise<Monitor | null>;
  availableMonitors(label?: string): Promise<Monitor[]>;
  monitorFromPoint(x: number, y: number, label?: string): Promise<Monitor | null>;
  cursorPosition(label?: string): Promise<{ x: number; y: number }>;
  toggleMaximize(label?: string): Promise<null>;
};

export const webviews: {
  getAll(): Promise<{ window_label: string; label: string }[]>;
  position(label?: string): Promise<PhysicalPosition>;
  size(label?: string): Promise<PhysicalSize>;
};

export class Resource {
  constructor(rid: number);
  readonly rid: number;
  close(): Promise<null>;
}

export class Image extends Resource {
  /** 4 bytes a pixel, rows in order. */
  static new(rgba: ArrayLike<number>, width: number, height: number): Promise<Image>;
  /** Always rejects in this client: no image formats are built in. */
  static fromBytes(bytes: ArrayLike<number>): Promise<Image>;
  /** Always rejects in this client: no image formats are built in. */
  static fromPath(path: string): Promise<Image>;
  rgba(): Promise<Uint8Array>;
  size(): Promise<{ width: number; height: number }>;
}

export type MenuKind = 'Menu' | 'MenuItem' | 'Predefined' | 'Submenu' | 'Check' | 'Icon';
export type NativeIcon = string;
/** A native icon name, a file path or encoded bytes (refused when used), an Image, its id, or raw pixels. */
export type IconValue =
  | NativeIcon
  | number[]
  | number
  | Image
  | { rgba: number[]; width: number; height: number };
export interface AboutMetadata {
  name?: string;
  version?: string;
  shortVersion?: string;
  authors?: string[];
  comments?: string;
  copyright?: string;
  license?: string;
  website?: string;
  websiteLabel?: string;
  credits?: string;
  icon?: IconValue;
}
export type PredefinedValue =
  | 'Separator'
  | 'Copy'
  | 'Cut'
  | 'Paste'
  | 'SelectAll'
  | 'Undo'
  | 'Redo'
  | 'Minimize'
  | 'Maximize'
  | 'Fullscreen'
  | 'Hide'
  | 'HideOthers'
  | 'ShowAll'
  | 'CloseWindow'
  | 'Quit'
  | 'Services'
  | 'BringAllToFront'
  | { About: AboutMetadata | null };
/** Called with the item's identifier when the user activates it. */
export type MenuAction = (id: string) => void;

interface ItemOptions {
  id?: string;
  text?: string;
  enabled?: boolean;
  accelerator?: string | null;
  action?: MenuAction;
}
/** An item to add to a menu; submenus nest at most 32 levels deep (see the reference). */
export type ItemDescription =
  | MenuObject
  | [number, MenuKind]
  | { item: PredefinedValue; text?: string }
  | (ItemOptions & { text: string; checked: boolean })
  | (ItemOptions & { text: string; icon: IconValue })
  | { id?: string; text: string; enabled?: boolean; items: ItemDescription[]; icon?: IconValue }
  | (ItemOptions & { text: string });

export type PopupPosition =
  | { Physical: { x: number; y: number } | [number, number] }
  | { Logical: { x: number; y: number } | [number, number] };
/** Every menu object: a resource with the identifier its activations carry, and its kind. */
declare class MenuObject extends Resource {
  constructor(rid: number, id: string, kind: MenuKind);
  readonly id: string;
  readonly kind: MenuKind;
  readonly reference: { rid: number; kind: MenuKind };
}

interface Container {
  append(items: ItemDescription[]): Promise<null>;
  prepend(items: ItemDescription[]): Promise<null>;
  insert(items: ItemDescription[], position: number): Promise<null>;
  remove(item: MenuObject | [number, MenuKind]): Promise<null>;
  removeAt(position: number): Promise<MenuObject | null>;
  items(): Promise<MenuObject[]>;
  get(id: string): Promise<MenuObject | null>;
  popup(at?: PopupPosition, window?: string): Promise<null>;
}
interface Texts {
  text(): Promise<string>;
  setText(text: string): Promise<null>;
}
interface Enabling {
  isEnabled(): Promise<boolean>;
  setEnabled(enabled: boolean): Promise<null>;
}
interface Accelerators {
  /** An invalid text or null removes the shortcut. */
  setAccelerator(accelerator: string | null): Promise<null>;
}
interface Icons {
  setIcon(icon: IconValue | null): Promise<null>;
}

export interface Menu extends Container {}
export class Menu extends MenuObject {
  constructor(rid: number, id: string);
  static new(options?: { id?: string; items?: ItemDescription[]; action?: MenuAction }): Promise<Menu>;
  /** A new copy of the client's default application menu, not installed. */
  static default(): Promise<Menu>;
  /** Installs the menu in the menu bar; resolves with the menu it replaced. */
  setAsAppMenu(): Promise<Menu | null>;
  setAsWindowMenu(window?: string): Promise<Menu | null>;
}

export interface Submenu extends Container, Texts, Enabling, Icons {}
export class Submenu extends MenuObject {
  constructor(rid: number, id: string);
  static new(options: {
    id?: string;
    text?: string;
    enabled?: boolean;
    items?: ItemDescription[];
    icon?: IconValue;
    action?: MenuAction;
  }): Promise<Submenu>;
  setAsWindowsMenuForNSApp(): Promise<null>;
  setAsHelpMenuForNSApp(): Promise<null>;
}

export interface MenuItem extends Texts, Enabling, Accelerators {}
export class MenuItem extends MenuObject {
  constructor(rid: number, id: string);
  static new(options: ItemOptions): Promise<MenuItem>;
}

export interface CheckMenuItem extends Texts, Enabling, Accelerators {}
export class CheckMenuItem extends MenuObject {
  constructor(rid: number, id: string);
  static new(options: ItemOptions & { checked?: boolean }): Promise<CheckMenuItem>;
  isChecked(): Promise<boolean>;
  setChecked(checked: boolean): Promise<null>;
}

export interface IconMenuItem extends Texts, Enabling, Accelerators, Icons {}
export class IconMenuItem extends MenuObject {
  constructor(rid: number, id: string);
  /** Without an icon the item shows the native icon "User". */
  static new(options: ItemOptions & { icon?: IconValue }): Promise<IconMenuItem>;
}

export interface PredefinedMenuItem extends Texts {}
export class PredefinedMenuItem extends MenuObject {
  constructor(rid: number, id: string);
  static new(options: { item: PredefinedValue; text?: string }): Promise<PredefinedMenuItem>;
}
