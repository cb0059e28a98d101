// Sliders that step like the desktop's: arrows by one step (1, or the slider's
// own, as the gain's 0.05), Page Up and Page Down by the page step, Home and End
// to the ends; that a finger moves only on purpose; with tick marks drawn under
// them.

const PAGE_STEP = 2;

const MOVES = {
  ArrowRight: (v, min, max, step) => v + step,
  ArrowUp: (v, min, max, step) => v + step,
  ArrowLeft: (v, min, max, step) => v - step,
  ArrowDown: (v, min, max, step) => v - step,
  PageUp: (v, min, max, step) => v + PAGE_STEP * step,
  PageDown: (v, min, max, step) => v - PAGE_STEP * step,
  Home: (v, min) => min,
  End: (v, min, max) => max,
};

export function stepLikeDesktop(slider) {
  slider.addEventListener('keydown', (event) => {
    const move = MOVES[event.key];
    if (!move) {
      return;
    }
    event.preventDefault();
    // A slider the core gave no range keeps the browser's own, 0 to 100.
    const min = Number(slider.min || 0);
    const max = Number(slider.max || 100);
    const step = Number(slider.step) || 1;
    setValue(slider, move(Number(slider.value), min, max, step));
  });
}

// Clamped to the range and rounded to the step by the input itself; the page
// hears of it as of a move by the browser.
function setValue(slider, value) {
  const before = slider.value;
  slider.value = value;
  if (slider.value !== before) {
    slider.dispatchEvent(new Event('input', { bubbles: true }));
  }
}

// How far a finger may wander, in CSS pixels, before its move counts as a drag.
const SLOP = 8;

// The value under the pointer: the thumb's centre runs from half a thumb inside
// one end of the input to half a thumb inside the other.
function valueAt(slider, x) {
  const box = slider.getBoundingClientRect();
  const probe = document.createElement('span');
  probe.style.cssText = 'position: absolute; visibility: hidden; width: var(--thumb)';
  slider.after(probe);
  const thumb = probe.offsetWidth;
  probe.remove();
  const at = Math.min(1, Math.max(0, (x - box.left - thumb / 2) / (box.width - thumb)));
  const min = Number(slider.min || 0);
  return min + at * (Number(slider.max || 100) - min);
}

// The pointer through the slider's track, never the input: the browser's own
// input moves its thumb to every touch, even one the page then scrolls on. A
// mouse or pen moves it on press and drag; a finger on a tap, or on a drag more
// sideways than up or down. A vertical swipe is the browser's (touch-action:
// pan-y on the track), which cancels the pointer: the value stays.
export function followPointer(slider) {
  const track = slider.parentElement;
  let press = null;  // {id, x, y, dragging} of the pointer down on the track
  const move = (event) => {
    slider.focus();
    setValue(slider, valueAt(slider, event.clientX));
  };
  track.addEventListener('pointerdown', (event) => {
    if (slider.disabled || !event.isPrimary || event.button !== 0) {
      return;
    }
    const finger = event.pointerType === 'touch';
    press = { id: event.pointerId, x: event.clientX, y: event.clientY, dragging: !finger };
    if (!finger) {
      event.preventDefault();  // no text selected on the way
      track.setPointerCapture(event.pointerId);
      move(event);
    }
  });
  track.addEventListener('pointermove', (event) => {
    if (press?.id !== event.pointerId) {
      return;
    }
    const dx = Math.abs(event.clientX - press.x);
    press.dragging ||= dx >= SLOP && dx > Math.abs(event.clientY - press.y);
    if (press.dragging) {
      move(event);
    }
  });
  track.addEventListener('pointerup', (event) => {
    if (press?.id !== event.pointerId) {
      return;
    }
    const tap = Math.max(Math.abs(event.clientX - press.x), Math.abs(event.clientY - press.y)) < SLOP;
    if (press.dragging || tap) {
      move(event);  // where the drag ended, or the tap
      slider.dispatchEvent(new Event('change', { bubbles: true }));
    }
    press = null;
  });
  track.addEventListener('pointercancel', () => {
    press = null;
  });
}

// One mark every `interval` from the minimum; `ticks` is an empty element laid
// over the slider's track (positions in CSS, from --at).
export function drawTicks(slider, ticks, interval) {
  const min = Number(slider.min);
  const max = Number(slider.max);
  for (let value = min; value <= max; value += interval) {
    const mark = document.createElement('span');
    mark.style.setProperty('--at', (value - min) / (max - min));
    ticks.append(mark);
  }
}
