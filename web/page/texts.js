// Every text the page shows or speaks, one table per language; the modes' French
// labels and explanations come from the core.

const fr = {
  title: 'Ombrix : analyseur de front d\'onde à microlentilles',
  image: 'Image du capteur',
  button1: 'Lancer Image',
  button2: 'Lancer Animation',
  label1: (n) => `Matrice ${n} x ${n}`,
  label2: (p) => `Bruit: ${p}`,
  panel: 'Front d\'onde',
  mode: 'Mode',
  amplitude: (a) => `Amplitude : ${a} px`,
  dOverR0: (x) => `D/r0 : ${x}`,
  wind: (w) => `Vent : ${w} px/image`,
  rms: (e) => `Erreur RMS : ${e === null ? '–' : `${decimal('fr', e)} rad`}`,
  save: 'Enregistrer l\'image',
  copy: 'Copier le lien',
  copied: 'Lien copié dans le presse-papiers.',
  copyFailed: (link) => `Copie impossible ; voici le lien : ${link}`,
  language: 'English',
  languageName: 'Switch the page to English',
  ignored: (keys) => `Lien : ${keys.join(', ')} ${keys.length > 1 ? 'ignorés' : 'ignoré'} (valeur mal formée ou hors limites) ; valeur par défaut utilisée.`,
  noFrame: 'Aucune image pour l\'instant : appuyez sur « Lancer Image ».',
  noCore: 'Le module de calcul (ombrix.wasm) manque ou est abîmé : aucune image ne peut être dessinée.',
  drawFailed: 'Cette image n\'a pas pu être dessinée : le module de calcul a refusé ses réglages.',
  describe: (f) => `Image de ${f.lenslets} x ${f.lenslets} microlentilles, bruit ${f.noise}, mode ${f.label} : ${spots('fr', f.displacements)}${f.rmsError === null ? '' : `, erreur RMS ${decimal('fr', f.rmsError)} rad`}.`,
};

const en = {
  title: 'Ombrix: a lenslet-array wavefront sensor',
  image: 'Sensor picture',
  button1: 'Draw Frame',
  button2: 'Run Animation',
  label1: (n) => `Matrix ${n} x ${n}`,
  label2: (p) => `Noise: ${p}`,
  panel: 'Wavefront',
  mode: 'Mode',
  // The core gives each mode's French label and explanation; these are their
  // translations.
  modes: {
    random: 'Random',
    flat: 'Flat',
    tilt: 'Tilt',
    defocus: 'Defocus',
    coma: 'Coma',
    spherical: 'Spherical',
    turbulence: 'Turbulence',
  },
  explanations: {
    random: 'The spots are moved at random with no real wavefront behind them: the blue chain adds these displacements up as the sensor would facing measurement noise alone.',
    flat: 'A flat wavefront arrives straight on the lenslets: each spot stays on its grey reference, and only the noise moves it off.',
    tilt: 'A tilted wavefront moves every spot by the same amount: a single slope, like that of a beam arriving at an angle.',
    defocus: 'The spots move away from the centre in proportion to their distance from it: a curved wavefront, like that of a lens out of focus.',
    coma: 'The spots at both edges go the same way and those in the middle slightly the other: a lopsided wavefront, like that of a lens off centre or seen at an angle.',
    spherical: 'The spots at the edge move much more than those in the centre: the edge of the pupil does not focus at the same place as its centre, as with a simple lens curved too strongly.',
    turbulence: 'The spots move at random from one lenslet to the next and drift from frame to frame: turbulent air wrinkles the wavefront and the wind carries the wrinkles past the sensor.',
  },
  amplitude: (a) => `Amplitude: ${a} px`,
  dOverR0: (x) => `D/r0: ${x}`,
  wind: (w) => `Wind: ${w} px/frame`,
  rms: (e) => `RMS error: ${e === null ? '–' : `${decimal('en', e)} rad`}`,
  save: 'Save the picture',
  copy: 'Copy the link',
  copied: 'Link copied to the clipboard.',
  copyFailed: (link) => `Could not copy; here is the link: ${link}`,
  language: 'Français',
  languageName: 'Passer la page en français',
  ignored: (keys) => `Link: ${keys.join(', ')} ignored (malformed or out of range); default used.`,
  noFrame: 'No frame yet: press “Draw Frame”.',
  noCore: 'The computing module (ombrix.wasm) is missing or damaged: no frame can be drawn.',
  drawFailed: 'This frame could not be drawn: the computing module refused its settings.',
  describe: (f) => `Frame of ${f.lenslets} x ${f.lenslets} lenslets, noise ${f.noise}, ${f.label} mode: ${spots('en', f.displacements)}${f.rmsError === null ? '' : `, RMS error ${decimal('en', f.rmsError)} rad`}.`,
};

const words = {
  fr: { list: (items) => `déplacements des taches ${items} px`, and: 'et', range: (a, b) => `déplacements des taches de ${a} à ${b} px` },
  en: { list: (items) => `spot displacements ${items} px`, and: 'and', range: (a, b) => `spot displacements from ${a} to ${b} px` },
};

// A few displacements are read out one by one; more as their range.
function spots(lang, displacements) {
  const w = words[lang];
  if (displacements.length <= 4) {
    const head = displacements.slice(0, -1).join(', ');
    return w.list(`${head} ${w.and} ${displacements[displacements.length - 1]}`);
  }
  return w.range(Math.min(...displacements), Math.max(...displacements));
}

// Errors in radians, to two decimals as the exporter prints them.
function decimal(lang, value) {
  return value.toLocaleString(lang, { minimumFractionDigits: 2, maximumFractionDigits: 2 });
}

export const TEXTS = { fr, en };
