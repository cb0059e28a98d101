// Sliders that step like the desktop's: arrows by 1, Page Up and Page Down by the
// page step, Home and End to the ends; with tick marks drawn under them.

const PAGE_STEP = 2;

const MOVES = {
  ArrowRight: (v) => v + 1,
  ArrowUp: (v) => v + 1,
  ArrowLeft: (v) => v - 1,
  ArrowDown: (v) => v - 1,
  PageUp: (v) => v + PAGE_STEP,
  PageDown: (v) => v - PAGE_STEP,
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
    const value = Math.min(max, Math.max(min, move(Number(slider.value), min, max)));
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
