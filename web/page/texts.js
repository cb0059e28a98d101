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
  exaggeration: (k) => `Exagération : x${k}`,
  rms: (e) => `Erreur RMS : ${radians('fr', e)}`,
  loopTitle: 'Boucle et miroir déformable',
  loop: 'Boucle fermée',
  gain: (g) => `Gain : ${decimal('fr', g / 100)}`,
  delay: (d) => `Retard : ${d} ${d > 1 ? 'images' : 'image'}`,
  flatMirror: 'Miroir à plat',
  newScreen: 'Nouvel écran',
  residual: (e) => `Résidu RMS : ${radians('fr', e)}`,
  incoming: (e) => `Front d'onde incident : ${radians('fr', e)} RMS`,
  strehl: (s, m) => `Rapport de Strehl : ${s === null ? '–' : `${decimal('fr', s)} (Maréchal : ${decimal('fr', m)})`}`,
  clamped: (n) => `${n} ${n > 1 ? 'actionneurs' : 'actionneur'} en butée`,
  chart: 'Courbe des erreurs RMS des dernières images',
  chartY: 'RMS (rad)',
  chartX: 'images',
  incomingTrace: 'front d\'onde incident',
  residualTrace: 'résidu',
  units: 'W est un chemin optique en pixels de l\'image : un radian de phase vaut 0,5 px, d\'où une longueur d\'onde implicite de π px. Les erreurs sont données en radians.',
  save: 'Enregistrer l\'image',
  copy: 'Copier le lien',
  copied: 'Lien copié dans le presse-papiers.',
  fullScreen: 'Plein écran',
  pictureHelp: 'L\'image s\'agrandit avec la fenêtre : par un nombre entier de pixels de l\'écran par pixel de l\'image quand il remplit presque la place, sinon au pixel le plus proche (certains pixels un peu plus larges que d\'autres, aucun mélangé à son voisin). « Plein écran » la montre en grand sur un projecteur.',
  copyFailed: (link) => `Copie impossible ; voici le lien : ${link}`,
  language: 'English',
  languageName: 'Switch the page to English',
  ignored: (keys) => `Lien : ${keys.join(', ')} ${keys.length > 1 ? 'ignorés' : 'ignoré'} (valeur mal formée ou hors limites) ; valeur par défaut utilisée.`,
  noFrame: 'Aucune image pour l\'instant : appuyez sur « Lancer Image ».',
  noCore: 'Le module de calcul (ombrix.wasm) manque ou est abîmé : aucune image ne peut être dessinée.',
  drawFailed: 'Cette image n\'a pas pu être dessinée : le module de calcul a refusé ses réglages.',
  describe: (f) => `Image de ${f.lenslets} x ${f.lenslets} microlentilles, bruit ${f.noise}, mode ${f.label} : ${spots('fr', f.displacements)}${f.rmsError === null ? '' : `, erreur RMS ${decimal('fr', f.rmsError)} rad`}${f.residualRms === null ? '' : `, boucle fermée à l'image ${f.frame} (gain ${decimal('fr', f.gain / 100)}, retard ${f.delay} ${f.delay > 1 ? 'images' : 'image'}), résidu RMS ${decimal('fr', f.residualRms)} rad`}.`,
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
  exaggeration: (k) => `Exaggeration: x${k}`,
  rms: (e) => `RMS error: ${radians('en', e)}`,
  loopTitle: 'Loop and deformable mirror',
  loop: 'Closed loop',
  gain: (g) => `Gain: ${decimal('en', g / 100)}`,
  delay: (d) => `Delay: ${d} ${d > 1 ? 'frames' : 'frame'}`,
  flatMirror: 'Flat mirror',
  newScreen: 'New screen',
  residual: (e) => `Residual RMS: ${radians('en', e)}`,
  incoming: (e) => `Incoming wavefront: ${radians('en', e)} RMS`,
  strehl: (s, m) => `Strehl ratio: ${s === null ? '–' : `${decimal('en', s)} (Maréchal: ${decimal('en', m)})`}`,
  clamped: (n) => `${n} ${n > 1 ? 'actuators' : 'actuator'} at the end of their stroke`,
  chart: 'RMS errors of the last frames',
  chartY: 'RMS (rad)',
  chartX: 'frames',
  incomingTrace: 'incoming wavefront',
  residualTrace: 'residual',
  units: 'W is an optical path in picture pixels: one radian of phase is 0.5 px, so the implied wavelength is π px. Errors are given in radians.',
  save: 'Save the picture',
  copy: 'Copy the link',
  copied: 'Link copied to the clipboard.',
  fullScreen: 'Full screen',
  pictureHelp: 'The picture grows with the window: by a whole number of screen pixels per picture pixel when that nearly fills the room, otherwise to the nearest pixel (some pixels a little wider than others, none blended with its neighbour). “Full screen” shows it large on a projector.',
  copyFailed: (link) => `Could not copy; here is the link: ${link}`,
  language: 'Français',
  languageName: 'Passer la page en français',
  ignored: (keys) => `Link: ${keys.join(', ')} ignored (malformed or out of range); default used.`,
  noFrame: 'No frame yet: press “Draw Frame”.',
  noCore: 'The computing module (ombrix.wasm) is missing or damaged: no frame can be drawn.',
  drawFailed: 'This frame could not be drawn: the computing module refused its settings.',
  describe: (f) => `Frame of ${f.lenslets} x ${f.lenslets} lenslets, noise ${f.noise}, ${f.label} mode: ${spots('en', f.displacements)}${f.rmsError === null ? '' : `, RMS error ${decimal('en', f.rmsError)} rad`}${f.residualRms === null ? '' : `, loop closed at frame ${f.frame} (gain ${decimal('en', f.gain / 100)}, delay ${f.delay} ${f.delay > 1 ? 'frames' : 'frame'}), residual RMS ${decimal('en', f.residualRms)} rad`}.`,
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

function radians(lang, value) {
  return value === null ? '–' : `${decimal(lang, value)} rad`;
}

// A tick of the chart's axis: as many decimals as it has (0,05; 0,1; 2).
export function tickText(lang, value) {
  return value.toLocaleString(lang, { maximumFractionDigits: 3 });
}

export const TEXTS = { fr, en };
