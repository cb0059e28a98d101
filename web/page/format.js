// Numbers as the page's language writes them (a decimal comma in French and
// Spanish), in the core's words (sensor/number_text.h): the window, the page and
// the frame's sentence write every number alike. Before the core answers the page
// shows no number, so nothing here is asked for then.

let numbers = null;

// How the core writes a number, once it has started (core.js): (value, decimals,
// fixed, lang) => its text.
export function useCoreNumbers(write) {
  numbers = write;
}

function written(value, decimals, fixed, lang) {
  if (numbers === null) {
    throw new Error('ombrix: a number asked for before the core answered');
  }
  return numbers(value, decimals, fixed, lang);
}

// A whole number, its thousands grouped: a slider's value, a displacement, a frame
// number.
export function whole(lang, value) {
  return written(value, 0, false, lang);
}

// Errors, the gain and the Strehl ratio: two decimals, as the exporter prints them.
export function decimal(lang, value) {
  return written(value, 2, true, lang);
}

export function radians(lang, value) {
  return value === null ? '–' : `${decimal(lang, value)} rad`;
}

// A tick of the chart's axis: as many decimals as it has (0,05; 0,1; 2).
export function tickText(lang, value) {
  return written(value, 3, false, lang);
}

// A count of photons: whole from 100 up, below that to two decimals at most (a
// lenslet of 64 given 10 photons in all gets 0,16).
export function count(lang, value) {
  return written(value, Math.abs(value) < 100 ? 2 : 0, false, lang);
}

// A setting's caption: its name and value, or its name alone while the core has
// given it no value (loading, or no module).
export function setting(name, text) {
  return (value) => (value === null ? name : text(value));
}
