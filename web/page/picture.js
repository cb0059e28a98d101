// The raster on screen: copied 1:1 into the canvas, enlarged only by whole
// device-pixel factors so that no pixel is ever blended with its neighbour.

export function showPicture(canvas, imageData) {
  canvas.getContext('2d').putImageData(imageData, 0, 0);
}

// Each raster pixel covers exactly `factor` x `factor` device pixels: the largest
// whole factor the screen's density allows that still fits the available width.
export function fitWholePixels(canvas) {
  const density = window.devicePixelRatio || 1;
  const room = document.documentElement.clientWidth * density;
  const factor = Math.max(1, Math.min(Math.floor(density), Math.floor(room / canvas.width)));
  canvas.style.width = `${(canvas.width * factor) / density}px`;
  canvas.style.height = `${(canvas.height * factor) / density}px`;
}

export function watchDensity(canvas) {
  fitWholePixels(canvas);
  window.addEventListener('resize', () => fitWholePixels(canvas));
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
