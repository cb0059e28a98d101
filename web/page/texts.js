// Every text the page shows or speaks, one table per language.

const fr = {
  title: 'Ombrix : analyseur de front d\'onde à microlentilles',
  image: 'Image du capteur',
  button1: 'Lancer Image',
  button2: 'Lancer Animation',
  label1: (n) => `Matrice ${n} x ${n}`,
  label2: (p) => `Bruit: ${p}`,
  panel: 'Front d\'onde',
  mode: 'Mode',
  modes: {
    random: 'Aléatoire',
    flat: 'Plat',
    tilt: 'Basculement',
    defocus: 'Défocalisation',
    coma: 'Coma',
    spherical: 'Sphérique',
    turbulence: 'Turbulence',
  },
  explanations: {
    random: 'Chaque tache est déplacée au hasard, sans front d\'onde derrière : c\'est le bruit de mesure seul.',
    flat: 'Un front d\'onde plan arrive droit sur les lentilles, si bien que les taches ne bougent que sous l\'effet du bruit.',
    tilt: 'Le front d\'onde est incliné d\'un bloc, si bien que toutes les taches se déplacent de la même quantité.',
    defocus: 'Le front d\'onde est courbé comme après une lentille mal mise au point, si bien que les taches s\'écartent du centre ou s\'en rapprochent d\'autant plus qu\'elles en sont loin.',
    coma: 'Le front d\'onde est dissymétrique, si bien que les taches des bords partent dans un sens et celles du milieu dans l\'autre.',
    spherical: 'Le front d\'onde est plus courbé au bord qu\'au centre, si bien que les taches des bords bougent beaucoup et celles du centre à peine.',
    turbulence: 'L\'air turbulent déforme le front d\'onde au hasard et le vent le fait défiler d\'une image à l\'autre, comme devant un télescope.',
  },
  amplitude: (a) => `Amplitude : ${a} px`,
  dOverR0: (x) => `D/r0 : ${x}`,
  wind: (w) => `Vent : ${w} px/image`,
  rms: (e) => `Erreur RMS : ${e === null ? '–' : `${decimal('fr', e)} px`}`,
  save: 'Enregistrer l\'image',
  copy: 'Copier le lien',
  copied: 'Lien copié dans le presse-papiers.',
  copyFailed: (link) => `Copie impossible ; voici le lien : ${link}`,
  language: 'English',
  languageName: 'Switch the page to English',
  ignored: (keys) => `Lien : ${keys.join(', ')} ${keys.length > 1 ? 'ignorés' : 'ignoré'} (valeur mal formée ou hors limites) ; valeur par défaut utilisée.`,
  noFrame: 'Aucune image pour l\'instant : appuyez sur « Lancer Image ».',
  describe: (f) => `Image de ${f.lenslets} x ${f.lenslets} microlentilles, bruit ${f.noise}, mode ${fr.modes[f.mode]} : ${spots('fr', f.displacements)}${f.rmsError === null ? '' : `, erreur RMS ${decimal('fr', f.rmsError)} px`}.`,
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
    random: 'Each spot is moved at random with no wavefront behind it: this is measurement noise alone.',
    flat: 'A flat wavefront arrives straight on the lenslets, so the spots move only with the noise.',
    tilt: 'The whole wavefront is tilted, so every spot moves by the same amount.',
    defocus: 'The wavefront is curved as behind a lens out of focus, so the spots move away from the centre or towards it, more the farther out they are.',
    coma: 'The wavefront is lopsided, so the spots at the edges move one way and those in the middle the other.',
    spherical: 'The wavefront is curved more at the edge than in the centre, so the edge spots move a lot and the central ones hardly at all.',
    turbulence: 'Turbulent air bends the wavefront at random and the wind carries it along from frame to frame, as in front of a telescope.',
  },
  amplitude: (a) => `Amplitude: ${a} px`,
  dOverR0: (x) => `D/r0: ${x}`,
  wind: (w) => `Wind: ${w} px/frame`,
  rms: (e) => `RMS error: ${e === null ? '–' : `${decimal('en', e)} px`}`,
  save: 'Save the picture',
  copy: 'Copy the link',
  copied: 'Link copied to the clipboard.',
  copyFailed: (link) => `Could not copy; here is the link: ${link}`,
  language: 'Français',
  languageName: 'Passer la page en français',
  ignored: (keys) => `Link: ${keys.join(', ')} ignored (malformed or out of range); default used.`,
  noFrame: 'No frame yet: press “Draw Frame”.',
  describe: (f) => `Frame of ${f.lenslets} x ${f.lenslets} lenslets, noise ${f.noise}, ${en.modes[f.mode]} mode: ${spots('en', f.displacements)}${f.rmsError === null ? '' : `, RMS error ${decimal('en', f.rmsError)} px`}.`,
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

function decimal(lang, value) {
  return value.toLocaleString(lang, { minimumFractionDigits: 1, maximumFractionDigits: 1 });
}

export const TEXTS = { fr, en };
