// The raster on screen: copied 1:1 into the canvas, then shown as large as the
// room the window gives it, by whole device-pixel factors where one fills the room
// nearly, otherwise scaled to the room nearest-neighbour (image-rendering:
// pixelated in the stylesheet), so that no pixel is ever blended with another.

export function showPicture(canvas, imageData) {
  canvas.getContext('2d').putImageData(imageData, 0, 0);
}

// A whole factor is kept when it fills at least this share of the room: below it
// the picture would leave too much of a projector's screen empty.
const WHOLE_SHARE = 7 / 8;

// The picture's side in CSS pixels, for a room of `room` CSS pixels, `density`
// device pixels each, and a raster `raster` pixels wide: a whole number of device
// pixels per raster pixel when that fills WHOLE_SHARE of the room, else the room
// itself in whole device pixels.
export function pictureSide(room, density, raster) {
  const deviceRoom = Math.floor(room * density + 1e-6);
  const whole = Math.floor(deviceRoom / raster) * raster;
  return (whole > 0 && whole >= deviceRoom * WHOLE_SHARE ? whole : deviceRoom) / density;
}

// The room: the window section's width and the viewport's height less the page's
// padding and the rest of the section. On a short landscape screen the stylesheet
// puts the buttons, sliders and description beside the picture (--beside: 1): the
// room is then the section's height alone, less their column. On a narrow one it
// puts the colour key last (--key-after: 1), to be scrolled to: it takes no room.
function room(canvas) {
  const section = canvas.parentElement;
  const style = getComputedStyle(section);
  const page = getComputedStyle(section.parentElement);
  const padding = parseFloat(page.paddingTop) + parseFloat(page.paddingBottom);
  const height = document.documentElement.clientHeight - padding;
  if (style.getPropertyValue('--beside').trim() === '1') {
    const column = section.querySelector('.buttons').offsetWidth + parseFloat(style.columnGap);
    return Math.min(section.clientWidth - column, height);
  }
  let rest = section.getBoundingClientRect().height - canvas.getBoundingClientRect().height;
  if (style.getPropertyValue('--key-after').trim() === '1') {
    rest -= section.querySelector('.colour-key').offsetHeight + parseFloat(style.rowGap);
  }
  return Math.min(section.clientWidth, height - rest);
}

export function fitPicture(canvas) {
  const side = pictureSide(Math.max(room(canvas), 1), window.devicePixelRatio || 1, canvas.width);
  canvas.style.width = `${side}px`;
  canvas.style.height = `${side}px`;
  canvas.parentElement.style.setProperty('--picture-side', `${side}px`);
}

// Fitted again whenever the window, the zoom or the column changes the room: the
// column narrows without the window when its neighbours widen (the loop's panel,
// once its chart has its size). Not when the description changes its length,
// which would make the picture jump while it runs: only a new width counts.
export function keepFitted(canvas) {
  const section = canvas.parentElement;
  let width = null;
  const fit = () => {
    width = section.clientWidth;
    fitPicture(canvas);
  };
  // Not fitted here: the observer's first report, after the browser's first layout
  // and before its first paint, fits it without a layout of its own.
  window.addEventListener('resize', fit);
  new ResizeObserver(() => section.clientWidth !== width && fit()).observe(section);
}

// The whole page on the whole screen, for a projector: the picture grows with it.
// Hidden where the browser offers no full screen (a frame that does not allow it).
export function offerFullScreen(button) {
  button.hidden = !document.fullscreenEnabled;
  button.addEventListener('click', () => (document.fullscreenElement
    ? document.exitFullscreen() : document.documentElement.requestFullscreen()));
  document.addEventListener('fullscreenchange', () => {
    button.setAttribute('aria-pressed', String(document.fullscreenElement !== null));
  });
}

// A PNG of the canvas's exact pixels, offered as a download.
export function savePicture(canvas, fileName) {
  canvas.toBlob((blob) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = fileName;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }, 'image/png');
}
