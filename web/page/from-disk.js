// Opened from disk (file:), the browser refuses to load the page's modules, so
// nothing else on the page runs; this plain script still does, and shows the
// note that says to open the one-file page instead, in the link's language.
if (location.protocol === 'file:') {
  const notes = [...document.querySelectorAll('.from-disk [lang]')];
  const asked = new URLSearchParams(location.hash.slice(1)).get('lang');
  const note = notes.find((candidate) => candidate.lang === asked) ?? notes[0];
  note.hidden = false;
  note.parentElement.hidden = false;
  document.documentElement.lang = note.lang;
}
