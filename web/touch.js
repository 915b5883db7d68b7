// Touch on the game: a tap is a left click, a long press a right click (the
// game's menu), a two-finger tap the Ctrl key (hide or show the windows).
// The page turns touches into the mouse and key events the runtime reads
// from the canvas, so the runtime never sees a touch itself.

export const kLongPressMs = 500;
// A finger that wanders further than this (CSS pixels) is no long press.
export const kStillDistance = 10;

// What a finished touch means: `fingers` is the most that were down at once,
// `heldMs` how long, `longPressShown` whether the right click was already sent.
export function gestureAtEnd({ fingers, heldMs, longPressShown }) {
  if (longPressShown) return null;
  if (fingers === 2 && heldMs < kLongPressMs) return 'hide-windows';
  if (fingers === 1) return 'click';
  return null;
}

function mouse(canvas, type, button, x, y) {
  const buttons = type === 'mouseup' || type === 'mousemove' ? 0 : button === 2 ? 2 : 1;
  canvas.dispatchEvent(
    new MouseEvent(type, { bubbles: true, cancelable: true, view: window, clientX: x, clientY: y, button, buttons }),
  );
}

function press(canvas, x, y, button) {
  mouse(canvas, 'mousemove', 0, x, y);
  mouse(canvas, 'mousedown', button, x, y);
  mouse(canvas, 'mouseup', button, x, y);
}

function controlKey(canvas, type) {
  const event = new KeyboardEvent(type, { bubbles: true, cancelable: true, key: 'Control', code: 'ControlLeft' });
  // Key events made by a page carry no legacy key code; the runtime may read it.
  Object.defineProperty(event, 'keyCode', { get: () => 17 });
  Object.defineProperty(event, 'which', { get: () => 17 });
  canvas.dispatchEvent(event);
}

// Listens on `stage` (the canvas's parent) before the canvas hears anything.
export function handleTouch(stage, canvas) {
  let touch = null;
  const stop = (event) => {
    event.preventDefault();
    event.stopPropagation();
  };
  stage.addEventListener(
    'touchstart',
    (event) => {
      if (event.target !== canvas) return;
      stop(event);
      const first = event.touches[0];
      if (!touch) {
        touch = { fingers: 0, start: event.timeStamp, x: first.clientX, y: first.clientY, longPressShown: false };
        touch.timer = setTimeout(() => {
          if (touch && touch.fingers === 1) {
            touch.longPressShown = true;
            press(canvas, touch.x, touch.y, 2);
          }
        }, kLongPressMs);
        mouse(canvas, 'mousemove', 0, touch.x, touch.y);
      }
      touch.fingers = Math.max(touch.fingers, event.touches.length);
      if (touch.fingers > 1) clearTimeout(touch.timer);
    },
    { capture: true, passive: false },
  );
  stage.addEventListener(
    'touchmove',
    (event) => {
      if (!touch) return;
      stop(event);
      const point = event.touches[0];
      if (Math.hypot(point.clientX - touch.x, point.clientY - touch.y) > kStillDistance) clearTimeout(touch.timer);
      touch.x = point.clientX;
      touch.y = point.clientY;
      mouse(canvas, 'mousemove', 0, touch.x, touch.y);
    },
    { capture: true, passive: false },
  );
  const end = (event) => {
    if (!touch) return;
    stop(event);
    if (event.touches.length > 0) return;
    clearTimeout(touch.timer);
    const gesture =
      event.type === 'touchcancel'
        ? null
        : gestureAtEnd({ fingers: touch.fingers, heldMs: event.timeStamp - touch.start, longPressShown: touch.longPressShown });
    if (gesture === 'click') press(canvas, touch.x, touch.y, 0);
    if (gesture === 'hide-windows') {
      controlKey(canvas, 'keydown');
      controlKey(canvas, 'keyup');
    }
    touch = null;
  };
  stage.addEventListener('touchend', end, { capture: true, passive: false });
  stage.addEventListener('touchcancel', end, { capture: true, passive: false });
}
