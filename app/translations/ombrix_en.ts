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
    <name>app::ColourKey</name>
    <message>
        <source>Couleurs de l&apos;image :</source>
        <translation>Picture colours:</translation>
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
        <source>En boucle fermée, l&apos;écart RMS de ce que le miroir laisse passer : le front d&apos;onde incident moins le miroir.</source>
        <translation>In closed loop, the RMS of what the mirror lets through: the incoming wavefront minus the mirror.</translation>
    </message>
    <message>
        <source>Le rapport de Strehl de ce qui atteint la caméra : le front d&apos;onde incident en boucle ouverte, le résidu en boucle fermée. Exact, puis l&apos;approximation de Maréchal exp(-σ²), bonne pour σ petit.</source>
        <translation>The Strehl ratio of what reaches the camera: the incoming wavefront in open loop, the residual in closed loop. Exact, then Maréchal&apos;s approximation exp(-σ²), good for small σ.</translation>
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
        <source>Rapport de Strehl : %1 (Maréchal %2)</source>
        <translation>Strehl ratio: %1 (Maréchal %2)</translation>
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
</context>
</TS>
