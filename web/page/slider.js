// Sliders that step like the desktop's: arrows by one step (1, or the slider's
// own, as the gain's 0.05), Page Up and Page Down by the page step, Home and End
// to the ends; with tick marks drawn under them.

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
    const value = Math.min(max, Math.max(min, move(Number(slider.value), min, max, step)));
    if (value !== Number(slider.value)) {
      slider.value = value;
      slider.dispatchEvent(new Event('input', { bubbles: true }));
    }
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
