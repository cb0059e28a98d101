<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>Form1</name>
    <message>
        <source>Lancer Image</source>
        <translation>Draw Frame</translation>
    </message>
    <message>
        <source>Lancer Animation</source>
        <translation>Run Animation</translation>
    </message>
</context>
<context>
    <name>ImageFile</name>
    <message>
        <source>Image PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Image BMP (*.bmp)</source>
        <translation>BMP image (*.bmp)</translation>
    </message>
    <message>
        <source>« %1 »</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Choisissez un nom de fichier finissant par .png ou .bmp : %1 n&apos;en est pas un.</source>
        <translation>Choose a file name ending in .png or .bmp: %1 is not one.</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer l&apos;image dans %1 : %2</source>
        <translation>Could not save the picture to %1: %2</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;image</source>
        <translation>Save the picture</translation>
    </message>
    <message>
        <source>%1 existe déjà. Le remplacer ?</source>
        <translation>%1 already exists. Replace it?</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
    <message>
        <source>plus de place sur le disque</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>quota de disque dépassé</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>fichier trop grand</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>permission refusée</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>système de fichiers en lecture seule</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>c&apos;est un dossier</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>le dossier n&apos;existe pas</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>une partie du chemin n&apos;est pas un dossier</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>nom trop long</source>
        <translation>name too long</translation>
    </message>
    <message>
        <source>trop de liens symboliques</source>
        <translation>too many symbolic links</translation>
    </message>
    <message>
        <source>erreur d&apos;entrée-sortie</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier ordinaire</source>
        <translation>not a regular file</translation>
    </message>
</context>
<context>
    <name>app::Application</name>
    <message>
        <source>Erreur inconnue</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>app::CalibrationPictures</name>
    <message>
        <source>Matrice d&apos;interaction</source>
        <translation>Interaction matrix</translation>
    </message>
    <message>
        <source>Chaque case : de combien la tache d&apos;une microlentille bouge (px) pour un px de poussée d&apos;un actionneur, mesuré en le poussant puis en le tirant. Un miroir aligné ne touche que les deux microlentilles autour de chaque actionneur ; décalé, il en touche d&apos;autres.</source>
        <translation>Each cell: how far a lenslet&apos;s spot moves (px) for one px of push of an actuator, measured by pushing it and then pulling it. A registered mirror touches only the two lenslets around each actuator; shifted, it touches others.</translation>
    </message>
    <message>
        <source>positif</source>
        <translation>positive</translation>
    </message>
    <message>
        <source>négatif</source>
        <translation>negative</translation>
    </message>
    <message>
        <source>Graphique des valeurs singulières</source>
        <translation>Chart of the singular values</translation>
    </message>
    <message>
        <source>Les valeurs singulières de la matrice, de la plus grande à la plus petite, sur une échelle logarithmique. Un mode de petite valeur se mesure mal : le reconstructeur mesuré peut n&apos;en garder que les K premiers.</source>
        <translation>The matrix&apos;s singular values, from the largest to the smallest, on a logarithmic scale. A mode with a small value is poorly measured: the measured reconstructor can keep only the first K.</translation>
    </message>
    <message>
        <source>valeurs singulières (px/px)</source>
        <translation>singular values (px/px)</translation>
    </message>
    <message>
        <source>modes</source>
        <translation>modes</translation>
    </message>
    <message>
        <source>mesurées</source>
        <translation>measured</translation>
    </message>
    <message>
        <source>miroir aligné</source>
        <translation>registered mirror</translation>
    </message>
    <message>
        <source>Lignes : microlentilles 1 à %1 ; colonnes : actionneurs 0 à %1.</source>
        <translation>Rows: lenslets 1 to %1; columns: actuators 0 to %1.</translation>
    </message>
    <message>
        <source>Pleine couleur : ±%1 px par px de poussée.</source>
        <translation>Full colour: ±%1 px per px of push.</translation>
    </message>
    <message>
        <source>%1 lignes (microlentilles) sur %2 colonnes (actionneurs), en couleur pleine à ±%3.</source>
        <translation>%1 rows (lenslets) by %2 columns (actuators), in full colour at ±%3.</translation>
    </message>
    <message>
        <source>coupure après %1 modes</source>
        <translation>cut after %1 modes</translation>
    </message>
    <message>
        <source>Conditionnement : %1</source>
        <translation>Condition number: %1</translation>
    </message>
    <message>
        <source>Axe vertical, %1 : %2</source>
        <translation>Vertical axis, %1: %2</translation>
    </message>
    <message>
        <source>Axe horizontal, %1 : de %2 à %3</source>
        <translation>Horizontal axis, %1: from %2 to %3</translation>
    </message>
    <message>
        <source>%1 valeurs mesurées, de %2 à %3 ; conditionnement %4.</source>
        <translation>%1 measured values, from %2 to %3; condition number %4.</translation>
    </message>
    <message>
        <source>Coupure après %1 modes.</source>
        <translation>Cut after %1 modes.</translation>
    </message>
</context>
<context>
    <name>app::CalibrationSection</name>
    <message>
        <source>Décalage : %1 pas</source>
        <translation>Shift: %1 pitch</translation>
    </message>
    <message>
        <source>Poussée : %1 %</source>
        <translation>Push: %1%</translation>
    </message>
    <message>
        <source>Modes : %1</source>
        <translation>Modes: %1</translation>
    </message>
    <message>
        <source>Calibration du miroir</source>
        <translation>Mirror calibration</translation>
    </message>
    <message>
        <source>De combien la grille des actionneurs est décalée le long de la coupe, en pas des microlentilles : à 0 chaque actionneur est sur un bord de microlentille.</source>
        <translation>How far the actuator grid is shifted along the cut, in lenslet pitches: at 0 each actuator sits on a lenslet edge.</translation>
    </message>
    <message>
        <source>De combien la calibration pousse chaque actionneur : la part de sa fenêtre dont elle déplace une tache sur un miroir aligné.</source>
        <translation>How far the calibration pushes each actuator: the share of its window by which it moves a spot on a registered mirror.</translation>
    </message>
    <message>
        <source>Reconstructeur :</source>
        <translation>Reconstructor:</translation>
    </message>
    <message>
        <source>Reconstructeur</source>
        <translation>Reconstructor</translation>
    </message>
    <message>
        <source>mesuré</source>
        <translation>measured</translation>
    </message>
    <message>
        <source>idéal</source>
        <translation>ideal</translation>
    </message>
    <message>
        <source>idéal : la formule des moindres carrés pour un miroir aligné. mesuré : le pseudo-inverse de la matrice d&apos;interaction que la calibration mesure sur le miroir tel qu&apos;il est, en gardant les K premiers modes.</source>
        <translation>ideal: the least-squares formula for a registered mirror. measured: the pseudo-inverse of the interaction matrix that the calibration measures on the mirror as it is, keeping the first K modes.</translation>
    </message>
    <message>
        <source>Les modes singuliers que le reconstructeur mesuré garde, les plus grands d&apos;abord (au-delà de N, tous les N).</source>
        <translation>The singular modes the measured reconstructor keeps, the largest first (above N, all N).</translation>
    </message>
    <message>
        <source>Calibrer</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <source>Montre la calibration pas à pas : « Lancer Image » pousse puis tire chaque actionneur tour à tour sur un front d&apos;onde plat, puis revient à l&apos;image de la boucle.</source>
        <translation>Shows the calibration step by step: “Draw Frame” pushes then pulls each actuator in turn on a flat wavefront, then goes back to the loop&apos;s frame.</translation>
    </message>
    <message>
        <source>Étape %1 sur %2 : actionneur %3 poussé</source>
        <translation>Step %1 of %2: actuator %3 pushed</translation>
    </message>
    <message>
        <source>Étape %1 sur %2 : actionneur %3 tiré</source>
        <translation>Step %1 of %2: actuator %3 pulled</translation>
    </message>
</context>
<context>
    <name>app::ColourKey</name>
    <message>
        <source>Couleurs de l&apos;image :</source>
        <translation>Picture colours:</translation>
    </message>
</context>
<context>
    <name>app::RejectionPlot</name>
    <message>
        <source>Réjection de la boucle</source>
        <translation>The loop&apos;s rejection</translation>
    </message>
    <message>
        <source>|E|</source>
        <translation>|E|</translation>
    </message>
    <message>
        <source>ν (cycle par image)</source>
        <translation>ν (cycles per frame)</translation>
    </message>
    <message>
        <source>Graphique de la réjection</source>
        <translation>Chart of the rejection</translation>
    </message>
    <message>
        <source>|E| = 1 : au-dessus, la boucle amplifie</source>
        <translation>|E| = 1: above it, the loop amplifies</translation>
    </message>
    <message>
        <source>rejet mesuré</source>
        <translation>measured rejection</translation>
    </message>
    <message>
        <source>Ce que la boucle laisse d&apos;une perturbation de fréquence ν (en cycles par image) : |E(ν)|, pour le gain g et le retard L de l&apos;image affichée (un nouveau gain s&apos;applique à partir de l&apos;image suivante). Sous la ligne blanche la boucle atténue, au-dessus elle amplifie. Une sinusoïde qui dérive de V px par image, de période T, est la perturbation ν = V / T : le point magenta est le résidu RMS sur le front d&apos;onde incident RMS des %1 dernières images, toutes au même gain et au même retard.</source>
        <translation>What the loop leaves of a disturbance of frequency ν (in cycles per frame): |E(ν)|, for the gain g and the delay L of the frame shown (a new gain applies from the next frame on). Below the white line the loop attenuates, above it it amplifies. A sinusoid of period T drifting V px per frame is the disturbance ν = V / T: the magenta point is the residual RMS over the incoming wavefront RMS of the last %1 frames, all at the same gain and delay.</translation>
    </message>
    <message>
        <source>|E(ν)|, g = %1, L = %2</source>
        <translation>|E(ν)|, g = %1, L = %2</translation>
    </message>
    <message>
        <source>%1 (amplifié)</source>
        <translation>%1 (amplified)</translation>
    </message>
    <message>
        <source>Sinusoïde qui dérive : ν = %1 cycle par image</source>
        <translation>Drifting sinusoid: ν = %1 cycles per frame</translation>
    </message>
    <message>
        <source>Rejet mesuré sur %1 images : %2</source>
        <translation>Rejection measured over %1 frames: %2</translation>
    </message>
    <message>
        <source>Théorie |E(ν)| : %1</source>
        <translation>Theory |E(ν)|: %1</translation>
    </message>
    <message>
        <source>Le point mesuré vient d&apos;une sinusoïde qui dérive : mode Sinusoïde, vent non nul.</source>
        <translation>The measured point comes from a drifting sinusoid: Sinusoid mode, wind not zero.</translation>
    </message>
    <message>
        <source>|E| = 1 à ν = %1 cycle par image : au-delà, la boucle amplifie.</source>
        <translation>|E| = 1 at ν = %1 cycles per frame: beyond it, the loop amplifies.</translation>
    </message>
    <message>
        <source>Gain nul : |E| = 1 à toute fréquence, rien n&apos;est corrigé.</source>
        <translation>Zero gain: |E| = 1 at every frequency, nothing is corrected.</translation>
    </message>
    <message>
        <source>Axe vertical, %1 : %2</source>
        <translation>Vertical axis, %1: %2</translation>
    </message>
    <message>
        <source>Axe horizontal, %1 : %2</source>
        <translation>Horizontal axis, %1: %2</translation>
    </message>
    <message>
        <source>|E(ν)| pour g = %1 et L = %2, de 0 à 0,5 cycle par image : %3 à 0,5.</source>
        <translation>|E(ν)| for g = %1 and L = %2, from 0 to 0.5 cycles per frame: %3 at 0.5.</translation>
    </message>
    <message>
        <source>|E| = 1 à ν = %1.</source>
        <translation>|E| = 1 at ν = %1.</translation>
    </message>
    <message>
        <source>Point mesuré : %1 à ν = %2.</source>
        <translation>Measured point: %1 at ν = %2.</translation>
    </message>
</context>
<context>
    <name>app::TForm1</name>
    <message>
        <source>Front d&apos;onde…</source>
        <translation>Wavefront…</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;image…</source>
        <translation>Save the picture…</translation>
    </message>
    <message>
        <source>Copier l&apos;image</source>
        <translation>Copy the picture</translation>
    </message>
    <message>
        <source>Copier la commande</source>
        <translation>Copy the command</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>x%1</source>
        <translation>x%1</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Image du capteur</source>
        <translation>Sensor picture</translation>
    </message>
    <message>
        <source>Aucune image pour l&apos;instant : cliquez sur Lancer Image.</source>
        <translation>No frame yet: click Draw Frame.</translation>
    </message>
    <message>
        <source>L&apos;animation tourne.</source>
        <translation>The animation is running.</translation>
    </message>
    <message>
        <source>L&apos;animation est arrêtée.</source>
        <translation>The animation is stopped.</translation>
    </message>
    <message>
        <source>Matrice %1 x %1</source>
        <translation>Matrix %1 x %1</translation>
    </message>
    <message>
        <source>Bruit: %1</source>
        <translation>Noise: %1</translation>
    </message>
    <message>
        <source>x%1 (trop grand pour cet écran)</source>
        <translation>x%1 (too large for this screen)</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
</context>
<context>
    <name>app::TiltChart</name>
    <message>
        <source>bascule (rad)</source>
        <translation>tilt (rad)</translation>
    </message>
    <message>
        <source>Graphique de la bascule</source>
        <translation>Chart of the tilt</translation>
    </message>
    <message>
        <source>bascule du résidu, signée</source>
        <translation>the residual&apos;s tilt, signed</translation>
    </message>
    <message>
        <source>changement de gain ou de retard</source>
        <translation>change of gain or delay</translation>
    </message>
    <message>
        <source>La bascule signée de ce qui atteint la caméra, dans les mêmes colonnes que le graphique des erreurs RMS : le résidu en boucle fermée, le front d&apos;onde incident en boucle ouverte. Une boucle qui oscille la fait changer de signe d&apos;une image à l&apos;autre. Un trait gris marque l&apos;image où le gain ou le retard a changé, sur les deux graphiques.</source>
        <translation>The signed tilt of what reaches the camera, in the same columns as the chart of the RMS errors: the residual in closed loop, the incoming wavefront in open loop. A ringing loop flips its sign from one frame to the next. A grey line marks the frame where the gain or the delay changed, on both charts.</translation>
    </message>
    <message>
        <source>Axe vertical, %1 : %2</source>
        <translation>Vertical axis, %1: %2</translation>
    </message>
    <message>
        <source>Aucune image pour l&apos;instant.</source>
        <translation>No frame yet.</translation>
    </message>
    <message>
        <source>Images : %1, la plus récente à droite. Bascule : %2 rad à la première, %3 rad à la dernière.</source>
        <translation>Frames: %1, the newest at the right. Tilt: %2 rad at the first, %3 rad at the last.</translation>
    </message>
    <message>
        <source>Changements de gain ou de retard : %1.</source>
        <translation>Changes of gain or delay: %1.</translation>
    </message>
    <message>
        <source>Axe vertical de -%1 à %1 rad.</source>
        <translation>Vertical axis from -%1 to %1 rad.</translation>
    </message>
</context>
<context>
    <name>app::WavefrontWindow</name>
    <message>
        <source>Le front d&apos;onde W est une différence de chemin optique mesurée en pixels de l&apos;image. Un radian de phase vaut 0,5 px, si bien que la longueur d&apos;onde implicite est π px (environ 3,14 px) : c&apos;est ce que donne d = f × pente moyenne, pas un choix d&apos;affichage. Les erreurs sont en radians (px = rad × 0,5).</source>
        <translation>The wavefront W is an optical path difference measured in picture pixels. One radian of phase is 0.5 px, so the implied wavelength is π px (about 3.14 px): this follows from d = f × mean slope, not from a display choice. Errors are in radians (px = rad × 0.5).</translation>
    </message>
    <message>
        <source>Front d&apos;onde</source>
        <translation>Wavefront</translation>
    </message>
    <message>
        <source>Mode :</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Les courbes jaune, bleue et magenta sont dessinées autant de fois plus grandes, pour qu&apos;un petit front d&apos;onde se voie. Les chiffres n&apos;en dépendent pas.</source>
        <translation>The yellow, blue and magenta curves are drawn this many times larger, so that a small wavefront shows. The figures do not depend on it.</translation>
    </message>
    <message>
        <source>Boucle fermée</source>
        <translation>Closed loop</translation>
    </message>
    <message>
        <source>Un miroir déformable (magenta) corrige le front d&apos;onde avant les microlentilles : à chaque image il avance du gain fois ce que le capteur vient de mesurer.</source>
        <translation>A deformable mirror (magenta) corrects the wavefront before the lenslets: at each frame it moves by the gain times what the sensor has just measured.</translation>
    </message>
    <message>
        <source>Retard :</source>
        <translation>Delay:</translation>
    </message>
    <message>
        <source>Retard</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>Combien d&apos;images après la mesure le miroir la suit.</source>
        <translation>How many frames after the measurement the mirror follows it.</translation>
    </message>
    <message>
        <source>Miroir à plat</source>
        <translation>Flat mirror</translation>
    </message>
    <message>
        <source>Remet le miroir à plat : la même boucle repart de l&apos;image 0.</source>
        <translation>Flattens the mirror: the same loop starts again from frame 0.</translation>
    </message>
    <message>
        <source>Nouvel écran</source>
        <translation>New screen</translation>
    </message>
    <message>
        <source>Un nouveau tirage (écran de turbulence et bruit), à partir de l&apos;image 0.</source>
        <translation>A new draw (turbulence screen and noise), from frame 0.</translation>
    </message>
    <message>
        <source>Le numéro de l&apos;image depuis l&apos;image 0, où le miroir est à plat et l&apos;écran de turbulence à son départ.</source>
        <translation>The frame number since frame 0, where the mirror is flat and the turbulence screen at its start.</translation>
    </message>
    <message>
        <source>L&apos;écart RMS du front d&apos;onde qui arrive, piston retiré, sur toutes les lignes mesurées.</source>
        <translation>The RMS of the incoming wavefront, piston removed, over every sensed row.</translation>
    </message>
    <message>
        <source>L&apos;écart RMS entre la chaîne bleue (le front d&apos;onde reconstruit à partir des taches) et le front d&apos;onde que voit le capteur.</source>
        <translation>The RMS difference between the blue chain (the wavefront rebuilt from the spots) and the wavefront the sensor sees.</translation>
    </message>
    <message>
        <source>Les actionneurs que la dernière commande a poussés au-delà de leur course (%1 px) : ils restent au bout.</source>
        <translation>The actuators the last command pushed beyond their stroke (%1 px): they stay at its end.</translation>
    </message>
    <message>
        <source>Erreur RMS de chaque image, une colonne par image, la plus récente à droite : en jaune le front d&apos;onde qui arrive, en magenta le résidu que laisse le miroir (boucle fermée). </source>
        <translation>RMS error of each frame, one column per frame, the newest on the right: in yellow the incoming wavefront, in magenta the residual the mirror leaves (closed loop). </translation>
    </message>
    <message>
        <source>RMS (rad)</source>
        <translation>RMS (rad)</translation>
    </message>
    <message>
        <source>images</source>
        <translation>frames</translation>
    </message>
    <message>
        <source>Graphique des erreurs RMS</source>
        <translation>Chart of the RMS errors</translation>
    </message>
    <message>
        <source>front d&apos;onde incident</source>
        <translation>incoming wavefront</translation>
    </message>
    <message>
        <source>résidu</source>
        <translation>residual</translation>
    </message>
    <message>
        <source>Unités : W est un chemin optique en pixels de l&apos;image ; 1 rad de phase = 0,5 px, d&apos;où une longueur d&apos;onde implicite de π px.</source>
        <translation>Units: W is an optical path in picture pixels; 1 rad of phase = 0.5 px, hence an implied wavelength of π px.</translation>
    </message>
    <message>
        <source>Image n° %1</source>
        <translation>Frame %1</translation>
    </message>
    <message>
        <source>%1 rad</source>
        <translation>%1 rad</translation>
    </message>
    <message>
        <source>Front d&apos;onde incident RMS : %1</source>
        <translation>Incoming wavefront RMS: %1</translation>
    </message>
    <message>
        <source>Erreur RMS : %1</source>
        <translation>RMS error: %1</translation>
    </message>
    <message>
        <source>Résidu RMS : %1</source>
        <translation>Residual RMS: %1</translation>
    </message>
    <message>
        <source>Rapport de Strehl : %1</source>
        <translation>Strehl ratio: %1</translation>
    </message>
    <message>
        <source>Actionneurs en butée : %1</source>
        <translation>Actuators at their stops: %1</translation>
    </message>
    <message>
        <source>Amplitude : %1 px</source>
        <translation>Amplitude: %1 px</translation>
    </message>
    <message>
        <source>D/r0 : %1</source>
        <translation>D/r0: %1</translation>
    </message>
    <message>
        <source>Vent : %1 px par image</source>
        <translation>Wind: %1 px per frame</translation>
    </message>
    <message>
        <source>Exagération : x%1</source>
        <translation>Exaggeration: x%1</translation>
    </message>
    <message>
        <source>Gain : %1</source>
        <translation>Gain: %1</translation>
    </message>
    <message>
        <source>Boucle fermée : le miroir (magenta, un carré par actionneur) suit le front d&apos;onde jaune et la chaîne bleue montre ce qu&apos;il en reste, le résidu mesuré.</source>
        <translation>Closed loop: the mirror (magenta, one square per actuator) follows the yellow wavefront and the blue chain shows what is left of it, the measured residual.</translation>
    </message>
    <message>
        <source>Source du bruit :</source>
        <translation>Noise source:</translation>
    </message>
    <message>
        <source>Source du bruit</source>
        <translation>Noise source</translation>
    </message>
    <message>
        <source>photons</source>
        <translation>photons</translation>
    </message>
    <message>
        <source>uniforme</source>
        <translation>uniform</translation>
    </message>
    <message>
        <source>uniforme : chaque tache bouge d&apos;un tirage au hasard, réglé par « Bruit ». photons : un détecteur compte les photons de chaque tache, avec leur bruit et le bruit de lecture, et le capteur en prend le centroïde ; « Bruit » ne s&apos;applique plus.</source>
        <translation>uniform: each spot moves by a random draw, set by “Noise”. photons: a detector counts each spot&apos;s photons, with their noise and the read noise, and the sensor takes their centroid; “Noise” no longer applies.</translation>
    </message>
    <message>
        <source>Les photons que toute la pupille reçoit par image, partagés également entre les microlentilles.</source>
        <translation>The photons the whole pupil receives per frame, shared equally among the lenslets.</translation>
    </message>
    <message>
        <source>L&apos;écart type du bruit ajouté à chaque pixel à la lecture.</source>
        <translation>The standard deviation of the noise added to each pixel on readout.</translation>
    </message>
    <message>
        <source>La largeur de la tache en largeurs de diffraction (x1 : une microlentille parfaite).</source>
        <translation>Spot width in diffraction widths (x1: a perfect lenslet).</translation>
    </message>
    <message>
        <source>Les taches dont le centre est sorti des lignes de leur microlentille (cerclées de rouge) : leur centroïde est tiré vers le milieu de la fenêtre.</source>
        <translation>The spots whose centre has left their lenslet&apos;s rows (circled in red): their centroid is pulled towards the middle of the window.</translation>
    </message>
    <message>
        <source>Fenêtre du détecteur</source>
        <translation>Detector window</translation>
    </message>
    <message>
        <source>Les lignes de pixels de la microlentille choisie, de haut en bas, chacune avec la barre de ce qu&apos;elle a compté (électrons) : la ligne de référence, le vrai centre de la tache et le centroïde mesuré.</source>
        <translation>The pixel rows of the chosen lenslet, from top to bottom, each with the bar of what it counted (electrons): the reference row, the spot&apos;s true centre and the measured centroid.</translation>
    </message>
    <message>
        <source>comptes</source>
        <translation>counts</translation>
    </message>
    <message>
        <source>référence</source>
        <translation>reference</translation>
    </message>
    <message>
        <source>vrai centre</source>
        <translation>true centre</translation>
    </message>
    <message>
        <source>centroïde</source>
        <translation>centroid</translation>
    </message>
    <message>
        <source>Taches hors fenêtre : %1</source>
        <translation>Spots out of their windows: %1</translation>
    </message>
    <message>
        <source>Microlentille : %1</source>
        <translation>Lenslet: %1</translation>
    </message>
    <message>
        <source>Photons : %1
Erreur du centroïde : %2 px</source>
        <translation>Photons: %1
Centroid error: %2 px</translation>
    </message>
    <message>
        <source>Photons : —
Erreur du centroïde : —</source>
        <translation>Photons: —
Centroid error: —</translation>
    </message>
    <message>
        <source>Période : %1 px</source>
        <translation>Period: %1 px</translation>
    </message>
    <message>
        <source>Photons par image : %1</source>
        <translation>Photons per frame: %1</translation>
    </message>
    <message>
        <source>Bruit de lecture : %1 e-</source>
        <translation>Read noise: %1 e-</translation>
    </message>
    <message>
        <source>Taille de la tache : x%1</source>
        <translation>Spot size: x%1</translation>
    </message>
    <message>
        <source>Axe vertical, %1 : %2</source>
        <translation>Vertical axis, %1: %2</translation>
    </message>
    <message>
        <source>Axe horizontal, %1 : de %2 à %3</source>
        <translation>Horizontal axis, %1: from %2 to %3</translation>
    </message>
    <message>
        <source>Aucune image pour l&apos;instant.</source>
        <translation>No frame yet.</translation>
    </message>
    <message>
        <source>Images : %1, la plus récente à droite. Front d&apos;onde incident RMS : %2 rad à la première, %3 rad à la dernière.</source>
        <translation>Frames: %1, the newest at the right. Incoming wavefront RMS: %2 rad at the first, %3 rad at the last.</translation>
    </message>
    <message>
        <source>Résidu RMS : %1 rad à la première, %2 rad à la dernière.</source>
        <translation>Residual RMS: %1 rad at the first, %2 rad at the last.</translation>
    </message>
    <message>
        <source>Axe vertical de 0 à %1 rad.</source>
        <translation>Vertical axis from 0 to %1 rad.</translation>
    </message>
    <message>
        <source>Les pixels du détecteur que lit chaque microlentille, centrés sur sa référence : deux par largeur de diffraction. Une tache qui en sort est perdue pour le capteur.</source>
        <translation>The detector pixels each lenslet reads, centred on its reference: two per diffraction width. A spot that leaves them is lost to the sensor.</translation>
    </message>
    <message>
        <source>La phase de la sinusoïde à la ligne du haut, en degrés. Elle compte aux périodes 2 s / (2m + 1), s le pas : à 0° ou 180° les deux bords de chaque microlentille tombent sur des zéros de la sinusoïde, et le capteur ne voit rien.</source>
        <translation>The sinusoid&apos;s phase at the top row, in degrees. It matters at the periods 2 s / (2m + 1), s the pitch: at 0° or 180° both edges of every lenslet fall on zeros of the sinusoid, and the sensor sees nothing.</translation>
    </message>
    <message>
        <source>Phase : %1°</source>
        <translation>Phase: %1°</translation>
    </message>
    <message>
        <source>Fenêtre : %1 pixels</source>
        <translation>Window: %1 pixels</translation>
    </message>
    <message>
        <source>En boucle fermée, l&apos;écart RMS de ce que le miroir laisse passer : le front d&apos;onde incident moins le miroir. Souvent plus petit que l&apos;erreur RMS : la boucle corrige pas à pas, sa mesure n&apos;a pas à être parfaite.</source>
        <translation>In closed loop, the RMS of what the mirror lets through: the incoming wavefront less the mirror. Often smaller than the RMS error: the loop corrects step by step, its measurement need not be perfect.</translation>
    </message>
    <message>
        <source>Quand l&apos;erreur ou le résidu dépasse le front d&apos;onde incident, mieux vaudrait ne rien corriger.</source>
        <translation>When the error or the residual exceeds the incoming wavefront, it would be better to correct nothing.</translation>
    </message>
    <message>
        <source>Le rapport de Strehl de ce qui atteint la caméra : le front d&apos;onde incident en boucle ouverte, le résidu en boucle fermée. Exact, puis l&apos;approximation de Maréchal étendue exp(-σ²), bonne pour σ petit.</source>
        <translation>The Strehl ratio of what reaches the camera: the incoming wavefront in open loop, the residual in closed loop. Exact, then the extended Maréchal approximation exp(-σ²), good for small σ.</translation>
    </message>
    <message>
        <source>Rapport de Strehl : %1 (Maréchal étendu %2)</source>
        <translation>Strehl ratio: %1 (extended Maréchal %2)</translation>
    </message>
    <message>
        <source>Le résidu dépasse le front d&apos;onde incident : ce capteur fait pire que pas de correction du tout.</source>
        <translation>The residual exceeds the incoming wavefront: this sensor does worse than no correction at all.</translation>
    </message>
    <message>
        <source>L&apos;erreur de la chaîne reconstruite dépasse le front d&apos;onde incident : ce capteur fait pire que pas de correction du tout.</source>
        <translation>The rebuilt chain&apos;s error exceeds the incoming wavefront: this sensor does worse than no correction at all.</translation>
    </message>
</context>
</TS>
