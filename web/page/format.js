// Numbers as the page's language writes them (a decimal comma in French and
// Spanish), through the browser's Intl.NumberFormat; one formatter per language
// and kind, made on first use.

const formatters = new Map();

function formatter(lang, kind, options) {
  const key = `${lang} ${kind}`;
  if (!formatters.has(key)) {
    formatters.set(key, new Intl.NumberFormat(lang, options));
  }
  return formatters.get(key);
}

// A whole number: a slider's value, a displacement, a frame number.
export function whole(lang, value) {
  return formatter(lang, 'whole', { maximumFractionDigits: 0 }).format(value);
}

// Errors, the gain and the Strehl ratio: two decimals, as the exporter prints them.
export function decimal(lang, value) {
  return formatter(lang, 'decimal', { minimumFractionDigits: 2, maximumFractionDigits: 2 })
    .format(value);
}

export function radians(lang, value) {
  return value === null ? '–' : `${decimal(lang, value)} rad`;
}

// A tick of the chart's axis: as many decimals as it has (0,05; 0,1; 2).
export function tickText(lang, value) {
  return formatter(lang, 'tick', { maximumFractionDigits: 3 }).format(value);
}

// A count of photons: whole from 100 up, below that to two decimals at most (a
// lenslet of 64 given 10 photons in all gets 0,16).
export function count(lang, value) {
  const small = Math.abs(value) < 100;
  return formatter(lang, small ? 'count' : 'whole', { maximumFractionDigits: small ? 2 : 0 })
    .format(value);
}

// A setting's caption: its name and value, or its name alone while the core has
// given it no value (loading, or no module).
export function setting(name, text) {
  return (value) => (value === null ? name : text(value));
}
