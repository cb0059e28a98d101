<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="fr">
<context>
    <name>Form1</name>
    <message>
        <source>Lancer Image</source>
        <translation>Generar imagen</translation>
    </message>
    <message>
        <source>Lancer Animation</source>
        <translation>Iniciar animación</translation>
    </message>
</context>
<context>
    <name>ImageFile</name>
    <message>
        <source>Image PNG (*.png)</source>
        <translation>Imagen PNG (*.png)</translation>
    </message>
    <message>
        <source>Image BMP (*.bmp)</source>
        <translation>Imagen BMP (*.bmp)</translation>
    </message>
    <message>
        <source>« %1 »</source>
        <translation>«%1»</translation>
    </message>
    <message>
        <source>Choisissez un nom de fichier finissant par .png ou .bmp : %1 n&apos;en est pas un.</source>
        <translation>Elija un nombre de archivo terminado en .png o .bmp: %1 no lo es.</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer l&apos;image dans %1 : %2</source>
        <translation>No se pudo guardar la imagen en %1: %2</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;image</source>
        <translation>Guardar la imagen</translation>
    </message>
    <message>
        <source>%1 existe déjà. Le remplacer ?</source>
        <translation>%1 ya existe. ¿Reemplazarlo?</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
    <message>
        <source>plus de place sur le disque</source>
        <translation>no queda espacio en el disco</translation>
    </message>
    <message>
        <source>quota de disque dépassé</source>
        <translation>cuota de disco excedida</translation>
    </message>
    <message>
        <source>fichier trop grand</source>
        <translation>archivo demasiado grande</translation>
    </message>
    <message>
        <source>permission refusée</source>
        <translation>permiso denegado</translation>
    </message>
    <message>
        <source>système de fichiers en lecture seule</source>
        <translation>sistema de archivos de solo lectura</translation>
    </message>
    <message>
        <source>c&apos;est un dossier</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <source>le dossier n&apos;existe pas</source>
        <translation>la carpeta no existe</translation>
    </message>
    <message>
        <source>une partie du chemin n&apos;est pas un dossier</source>
        <translation>una parte de la ruta no es una carpeta</translation>
    </message>
    <message>
        <source>nom trop long</source>
        <translation>nombre demasiado largo</translation>
    </message>
    <message>
        <source>trop de liens symboliques</source>
        <translation>demasiados enlaces simbólicos</translation>
    </message>
    <message>
        <source>erreur d&apos;entrée-sortie</source>
        <translation>error de entrada/salida</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier ordinaire</source>
        <translation>no es un archivo normal</translation>
    </message>
</context>
<context>
    <name>app::Application</name>
    <message>
        <source>Erreur inconnue</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>app::CalibrationPictures</name>
    <message>
        <source>Matrice d&apos;interaction</source>
        <translation>Matriz de interacción</translation>
    </message>
    <message>
        <source>Chaque case : de combien la tache d&apos;une microlentille bouge (px) pour un px de poussée d&apos;un actionneur, mesuré en le poussant puis en le tirant. Un miroir aligné ne touche que les deux microlentilles autour de chaque actionneur ; décalé, il en touche d&apos;autres.</source>
        <translation>Cada celda: cuánto se mueve la mancha de una microlente (px) por un px de empuje de un actuador, medido empujándolo y luego tirando de él. Un espejo alineado solo toca las dos microlentes alrededor de cada actuador; desplazado, toca otras.</translation>
    </message>
    <message>
        <source>positif</source>
        <translation>positivo</translation>
    </message>
    <message>
        <source>négatif</source>
        <translation>negativo</translation>
    </message>
    <message>
        <source>Graphique des valeurs singulières</source>
        <translation>Gráfico de los valores singulares</translation>
    </message>
    <message>
        <source>Les valeurs singulières de la matrice, de la plus grande à la plus petite, sur une échelle logarithmique. Un mode de petite valeur se mesure mal : le reconstructeur mesuré peut n&apos;en garder que les K premiers.</source>
        <translation>Los valores singulares de la matriz, del mayor al menor, en escala logarítmica. Un modo de valor pequeño se mide mal: el reconstructor medido puede quedarse solo con los K primeros.</translation>
    </message>
    <message>
        <source>valeurs singulières (px/px)</source>
        <translation>valores singulares (px/px)</translation>
    </message>
    <message>
        <source>modes</source>
        <translation>modos</translation>
    </message>
    <message>
        <source>mesurées</source>
        <translation>medidos</translation>
    </message>
    <message>
        <source>miroir aligné</source>
        <translation>espejo alineado</translation>
    </message>
    <message>
        <source>Lignes : microlentilles 1 à %1 ; colonnes : actionneurs 0 à %1.</source>
        <translation>Filas: microlentes 1 a %1; columnas: actuadores 0 a %1.</translation>
    </message>
    <message>
        <source>Pleine couleur : ±%1 px par px de poussée.</source>
        <translation>Color pleno: ±%1 px por px de empuje.</translation>
    </message>
    <message>
        <source>%1 lignes (microlentilles) sur %2 colonnes (actionneurs), en couleur pleine à ±%3.</source>
        <translation>%1 filas (microlentes) por %2 columnas (actuadores), en color pleno a ±%3.</translation>
    </message>
    <message>
        <source>coupure après %1 modes</source>
        <translation>corte tras %1 modos</translation>
    </message>
    <message>
        <source>Conditionnement : %1</source>
        <translation>Número de condición: %1</translation>
    </message>
    <message>
        <source>Axe vertical, %1 : %2</source>
        <translation>Eje vertical, %1: %2</translation>
    </message>
    <message>
        <source>Axe horizontal, %1 : de %2 à %3</source>
        <translation>Eje horizontal, %1: de %2 a %3</translation>
    </message>
    <message>
        <source>%1 valeurs mesurées, de %2 à %3 ; conditionnement %4.</source>
        <translation>%1 valores medidos, de %2 a %3; número de condición %4.</translation>
    </message>
    <message>
        <source>Coupure après %1 modes.</source>
        <translation>Corte tras %1 modos.</translation>
    </message>
</context>
<context>
    <name>app::CalibrationSection</name>
    <message>
        <source>Décalage : %1 pas</source>
        <translation>Desplazamiento: %1 paso</translation>
    </message>
    <message>
        <source>Poussée : %1 %</source>
        <translation>Empuje: %1 %</translation>
    </message>
    <message>
        <source>Modes : %1</source>
        <translation>Modos: %1</translation>
    </message>
    <message>
        <source>Calibration du miroir</source>
        <translation>Calibración del espejo</translation>
    </message>
    <message>
        <source>De combien la grille des actionneurs est décalée le long de la coupe, en pas des microlentilles : à 0 chaque actionneur est sur un bord de microlentille.</source>
        <translation>Cuánto está desplazada la rejilla de actuadores a lo largo del corte, en pasos de las microlentes: en 0 cada actuador está en un borde de microlente.</translation>
    </message>
    <message>
        <source>De combien la calibration pousse chaque actionneur : la part de sa fenêtre dont elle déplace une tache sur un miroir aligné.</source>
        <translation>Cuánto empuja la calibración cada actuador: la parte de su ventana en que desplaza una mancha en un espejo alineado.</translation>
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
        <translation>medido</translation>
    </message>
    <message>
        <source>idéal</source>
        <translation>ideal</translation>
    </message>
    <message>
        <source>idéal : la formule des moindres carrés pour un miroir aligné. mesuré : le pseudo-inverse de la matrice d&apos;interaction que la calibration mesure sur le miroir tel qu&apos;il est, en gardant les K premiers modes.</source>
        <translation>ideal: la fórmula de mínimos cuadrados para un espejo alineado. medido: la pseudoinversa de la matriz de interacción que la calibración mide en el espejo tal como está, quedándose con los K primeros modos.</translation>
    </message>
    <message>
        <source>Les modes singuliers que le reconstructeur mesuré garde, les plus grands d&apos;abord (au-delà de N, tous les N).</source>
        <translation>Los modos singulares que conserva el reconstructor medido, los mayores primero (por encima de N, los N).</translation>
    </message>
    <message>
        <source>Calibrer</source>
        <translation>Calibrar</translation>
    </message>
    <message>
        <source>Montre la calibration pas à pas : « Lancer Image » pousse puis tire chaque actionneur tour à tour sur un front d&apos;onde plat, puis revient à l&apos;image de la boucle.</source>
        <translation>Muestra la calibración paso a paso: «Generar imagen» empuja y luego tira de cada actuador por turno sobre un frente de onda plano, y después vuelve a la imagen del lazo.</translation>
    </message>
    <message>
        <source>Étape %1 sur %2 : actionneur %3 poussé</source>
        <translation>Paso %1 de %2: actuador %3 empujado</translation>
    </message>
    <message>
        <source>Étape %1 sur %2 : actionneur %3 tiré</source>
        <translation>Paso %1 de %2: actuador %3 tirado</translation>
    </message>
</context>
<context>
    <name>app::ColourKey</name>
    <message>
        <source>Couleurs de l&apos;image :</source>
        <translation>Colores de la imagen:</translation>
    </message>
</context>
<context>
    <name>app::RejectionPlot</name>
    <message>
        <source>Réjection de la boucle</source>
        <translation>Rechazo del lazo</translation>
    </message>
    <message>
        <source>|E|</source>
        <translation>|E|</translation>
    </message>
    <message>
        <source>ν (cycle par image)</source>
        <translation>ν (ciclos por imagen)</translation>
    </message>
    <message>
        <source>Graphique de la réjection</source>
        <translation>Gráfico del rechazo</translation>
    </message>
    <message>
        <source>|E| = 1 : au-dessus, la boucle amplifie</source>
        <translation>|E| = 1: por encima, el lazo amplifica</translation>
    </message>
    <message>
        <source>rejet mesuré</source>
        <translation>rechazo medido</translation>
    </message>
    <message>
        <source>Ce que la boucle laisse d&apos;une perturbation de fréquence ν (en cycles par image) : |E(ν)|, pour le gain g et le retard L de l&apos;image affichée (un nouveau gain s&apos;applique à partir de l&apos;image suivante). Sous la ligne blanche la boucle atténue, au-dessus elle amplifie. Une sinusoïde qui dérive de V px par image, de période T, est la perturbation ν = V / T : le point magenta est le résidu RMS sur le front d&apos;onde incident RMS des %1 dernières images, toutes au même gain et au même retard.</source>
        <translation>Lo que el lazo deja de una perturbación de frecuencia ν (en ciclos por imagen): |E(ν)|, para la ganancia g y el retardo L de la imagen mostrada (una nueva ganancia se aplica a partir de la imagen siguiente). Bajo la línea blanca el lazo atenúa, por encima amplifica. Una sinusoide de periodo T que deriva V px por imagen es la perturbación ν = V / T: el punto magenta es el residuo RMS sobre el frente de onda incidente RMS de las %1 últimas imágenes, todas con la misma ganancia y el mismo retardo.</translation>
    </message>
    <message>
        <source>|E(ν)|, g = %1, L = %2</source>
        <translation>|E(ν)|, g = %1, L = %2</translation>
    </message>
    <message>
        <source>%1 (amplifié)</source>
        <translation>%1 (amplificado)</translation>
    </message>
    <message>
        <source>Sinusoïde qui dérive : ν = %1 cycle par image</source>
        <translation>Sinusoide que deriva: ν = %1 ciclos por imagen</translation>
    </message>
    <message>
        <source>Rejet mesuré sur %1 images : %2</source>
        <translation>Rechazo medido en %1 imágenes: %2</translation>
    </message>
    <message>
        <source>Théorie |E(ν)| : %1</source>
        <translation>Teoría |E(ν)|: %1</translation>
    </message>
    <message>
        <source>Le point mesuré vient d&apos;une sinusoïde qui dérive : mode Sinusoïde, vent non nul.</source>
        <translation>El punto medido viene de una sinusoide que deriva: modo Sinusoide, viento no nulo.</translation>
    </message>
    <message>
        <source>|E| = 1 à ν = %1 cycle par image : au-delà, la boucle amplifie.</source>
        <translation>|E| = 1 en ν = %1 ciclos por imagen: más allá, el lazo amplifica.</translation>
    </message>
    <message>
        <source>Gain nul : |E| = 1 à toute fréquence, rien n&apos;est corrigé.</source>
        <translation>Ganancia nula: |E| = 1 en toda frecuencia, no se corrige nada.</translation>
    </message>
    <message>
        <source>Axe vertical, %1 : %2</source>
        <translation>Eje vertical, %1: %2</translation>
    </message>
    <message>
        <source>Axe horizontal, %1 : %2</source>
        <translation>Eje horizontal, %1: %2</translation>
    </message>
    <message>
        <source>|E(ν)| pour g = %1 et L = %2, de 0 à 0,5 cycle par image : %3 à 0,5.</source>
        <translation>|E(ν)| para g = %1 y L = %2, de 0 a 0,5 ciclos por imagen: %3 en 0,5.</translation>
    </message>
    <message>
        <source>|E| = 1 à ν = %1.</source>
        <translation>|E| = 1 en ν = %1.</translation>
    </message>
    <message>
        <source>Point mesuré : %1 à ν = %2.</source>
        <translation>Punto medido: %1 en ν = %2.</translation>
    </message>
</context>
<context>
    <name>app::TForm1</name>
    <message>
        <source>Front d&apos;onde…</source>
        <translation>Frente de onda…</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;image…</source>
        <translation>Guardar la imagen…</translation>
    </message>
    <message>
        <source>Copier l&apos;image</source>
        <translation>Copiar la imagen</translation>
    </message>
    <message>
        <source>Copier la commande</source>
        <translation>Copiar el comando</translation>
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
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Image du capteur</source>
        <translation>Imagen del sensor</translation>
    </message>
    <message>
        <source>Aucune image pour l&apos;instant : cliquez sur Lancer Image.</source>
        <translation>Todavía no hay imagen: pulse Generar imagen.</translation>
    </message>
    <message>
        <source>L&apos;animation tourne.</source>
        <translation>La animación está en marcha.</translation>
    </message>
    <message>
        <source>L&apos;animation est arrêtée.</source>
        <translation>La animación está detenida.</translation>
    </message>
    <message>
        <source>Matrice %1 x %1</source>
        <translation>Matriz %1 x %1</translation>
    </message>
    <message>
        <source>Bruit: %1</source>
        <translation>Ruido: %1</translation>
    </message>
    <message>
        <source>x%1 (trop grand pour cet écran)</source>
        <translation>x%1 (demasiado grande para esta pantalla)</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Paleta</translation>
    </message>
</context>
<context>
    <name>app::TiltChart</name>
    <message>
        <source>bascule (rad)</source>
        <translation>inclinación (rad)</translation>
    </message>
    <message>
        <source>Graphique de la bascule</source>
        <translation>Gráfico de la inclinación</translation>
    </message>
    <message>
        <source>bascule du résidu, signée</source>
        <translation>inclinación del residuo, con signo</translation>
    </message>
    <message>
        <source>changement de gain ou de retard</source>
        <translation>cambio de ganancia o de retardo</translation>
    </message>
    <message>
        <source>La bascule signée de ce qui atteint la caméra, dans les mêmes colonnes que le graphique des erreurs RMS : le résidu en boucle fermée, le front d&apos;onde incident en boucle ouverte. Une boucle qui oscille la fait changer de signe d&apos;une image à l&apos;autre. Un trait gris marque l&apos;image où le gain ou le retard a changé, sur les deux graphiques.</source>
        <translation>La inclinación con signo de lo que llega a la cámara, en las mismas columnas que el gráfico de los errores RMS: el residuo en lazo cerrado, el frente de onda incidente en lazo abierto. Un lazo que oscila le cambia el signo de una imagen a otra. Una línea gris marca la imagen en que cambió la ganancia o el retardo, en los dos gráficos.</translation>
    </message>
    <message>
        <source>Axe vertical, %1 : %2</source>
        <translation>Eje vertical, %1: %2</translation>
    </message>
    <message>
        <source>Aucune image pour l&apos;instant.</source>
        <translation>Todavía no hay imagen.</translation>
    </message>
    <message>
        <source>Images : %1, la plus récente à droite. Bascule : %2 rad à la première, %3 rad à la dernière.</source>
        <translation>Imágenes: %1, la más reciente a la derecha. Inclinación: %2 rad en la primera, %3 rad en la última.</translation>
    </message>
    <message>
        <source>Changements de gain ou de retard : %1.</source>
        <translation>Cambios de ganancia o de retardo: %1.</translation>
    </message>
    <message>
        <source>Axe vertical de -%1 à %1 rad.</source>
        <translation>Eje vertical de -%1 a %1 rad.</translation>
    </message>
</context>
<context>
    <name>app::WavefrontWindow</name>
    <message>
        <source>Le front d&apos;onde W est une différence de chemin optique mesurée en pixels de l&apos;image. Un radian de phase vaut 0,5 px, si bien que la longueur d&apos;onde implicite est π px (environ 3,14 px) : c&apos;est ce que donne d = f × pente moyenne, pas un choix d&apos;affichage. Les erreurs sont en radians (px = rad × 0,5).</source>
        <translation>El frente de onda W es una diferencia de camino óptico medida en píxeles de la imagen. Un radián de fase vale 0,5 px, de modo que la longitud de onda implícita es π px (unos 3,14 px): es lo que da d = f × pendiente media, no una elección de presentación. Los errores se dan en radianes (px = rad × 0,5).</translation>
    </message>
    <message>
        <source>Front d&apos;onde</source>
        <translation>Frente de onda</translation>
    </message>
    <message>
        <source>Mode :</source>
        <translation>Modo:</translation>
    </message>
    <message>
        <source>Les courbes jaune, bleue et magenta sont dessinées autant de fois plus grandes, pour qu&apos;un petit front d&apos;onde se voie. Les chiffres n&apos;en dépendent pas.</source>
        <translation>Las curvas amarilla, azul y magenta se dibujan tantas veces más grandes, para que se vea un frente de onda pequeño. Las cifras no dependen de ello.</translation>
    </message>
    <message>
        <source>Boucle fermée</source>
        <translation>Lazo cerrado</translation>
    </message>
    <message>
        <source>Un miroir déformable (magenta) corrige le front d&apos;onde avant les microlentilles : à chaque image il avance du gain fois ce que le capteur vient de mesurer.</source>
        <translation>Un espejo deformable (magenta) corrige el frente de onda antes de las microlentes: en cada imagen avanza la ganancia por lo que el sensor acaba de medir.</translation>
    </message>
    <message>
        <source>Retard :</source>
        <translation>Retardo:</translation>
    </message>
    <message>
        <source>Retard</source>
        <translation>Retardo</translation>
    </message>
    <message>
        <source>Combien d&apos;images après la mesure le miroir la suit.</source>
        <translation>Cuántas imágenes después de la medida la sigue el espejo.</translation>
    </message>
    <message>
        <source>Miroir à plat</source>
        <translation>Espejo plano</translation>
    </message>
    <message>
        <source>Remet le miroir à plat : la même boucle repart de l&apos;image 0.</source>
        <translation>Aplana el espejo: el mismo lazo vuelve a empezar desde la imagen 0.</translation>
    </message>
    <message>
        <source>Nouvel écran</source>
        <translation>Nueva pantalla</translation>
    </message>
    <message>
        <source>Un nouveau tirage (écran de turbulence et bruit), à partir de l&apos;image 0.</source>
        <translation>Un nuevo sorteo (pantalla de turbulencia y ruido), desde la imagen 0.</translation>
    </message>
    <message>
        <source>Le numéro de l&apos;image depuis l&apos;image 0, où le miroir est à plat et l&apos;écran de turbulence à son départ.</source>
        <translation>El número de la imagen desde la imagen 0, donde el espejo está plano y la pantalla de turbulencia en su inicio.</translation>
    </message>
    <message>
        <source>L&apos;écart RMS du front d&apos;onde qui arrive, piston retiré, sur toutes les lignes mesurées.</source>
        <translation>El valor RMS del frente de onda que llega, sin el pistón, sobre todas las filas medidas.</translation>
    </message>
    <message>
        <source>L&apos;écart RMS entre la chaîne bleue (le front d&apos;onde reconstruit à partir des taches) et le front d&apos;onde que voit le capteur.</source>
        <translation>La diferencia RMS entre la cadena azul (el frente de onda reconstruido a partir de las manchas) y el frente de onda que ve el sensor.</translation>
    </message>
    <message>
        <source>Les actionneurs que la dernière commande a poussés au-delà de leur course (%1 px) : ils restent au bout.</source>
        <translation>Los actuadores que la última orden empujó más allá de su carrera (%1 px): se quedan en el tope.</translation>
    </message>
    <message>
        <source>Erreur RMS de chaque image, une colonne par image, la plus récente à droite : en jaune le front d&apos;onde qui arrive, en magenta le résidu que laisse le miroir (boucle fermée). </source>
        <translation>Error RMS de cada imagen, una columna por imagen, la más reciente a la derecha: en amarillo el frente de onda que llega, en magenta el residuo que deja el espejo (lazo cerrado). </translation>
    </message>
    <message>
        <source>RMS (rad)</source>
        <translation>RMS (rad)</translation>
    </message>
    <message>
        <source>images</source>
        <translation>imágenes</translation>
    </message>
    <message>
        <source>Graphique des erreurs RMS</source>
        <translation>Gráfico de los errores RMS</translation>
    </message>
    <message>
        <source>front d&apos;onde incident</source>
        <translation>frente de onda incidente</translation>
    </message>
    <message>
        <source>résidu</source>
        <translation>residuo</translation>
    </message>
    <message>
        <source>Unités : W est un chemin optique en pixels de l&apos;image ; 1 rad de phase = 0,5 px, d&apos;où une longueur d&apos;onde implicite de π px.</source>
        <translation>Unidades: W es un camino óptico en píxeles de la imagen; 1 rad de fase = 0,5 px, de ahí una longitud de onda implícita de π px.</translation>
    </message>
    <message>
        <source>Image n° %1</source>
        <translation>Imagen n.º %1</translation>
    </message>
    <message>
        <source>%1 rad</source>
        <translation>%1 rad</translation>
    </message>
    <message>
        <source>Front d&apos;onde incident RMS : %1</source>
        <translation>Frente de onda incidente RMS: %1</translation>
    </message>
    <message>
        <source>Erreur RMS : %1</source>
        <translation>Error RMS: %1</translation>
    </message>
    <message>
        <source>Résidu RMS : %1</source>
        <translation>Residuo RMS: %1</translation>
    </message>
    <message>
        <source>Rapport de Strehl : %1</source>
        <translation>Razón de Strehl: %1</translation>
    </message>
    <message>
        <source>Actionneurs en butée : %1</source>
        <translation>Actuadores en el tope: %1</translation>
    </message>
    <message>
        <source>Amplitude : %1 px</source>
        <translation>Amplitud: %1 px</translation>
    </message>
    <message>
        <source>D/r0 : %1</source>
        <translation>D/r0: %1</translation>
    </message>
    <message>
        <source>Vent : %1 px par image</source>
        <translation>Viento: %1 px por imagen</translation>
    </message>
    <message>
        <source>Exagération : x%1</source>
        <translation>Exageración: x%1</translation>
    </message>
    <message>
        <source>Gain : %1</source>
        <translation>Ganancia: %1</translation>
    </message>
    <message>
        <source>Boucle fermée : le miroir (magenta, un carré par actionneur) suit le front d&apos;onde jaune et la chaîne bleue montre ce qu&apos;il en reste, le résidu mesuré.</source>
        <translation>Lazo cerrado: el espejo (magenta, un cuadrado por actuador) sigue el frente de onda amarillo y la cadena azul muestra lo que queda de él, el residuo medido.</translation>
    </message>
    <message>
        <source>Source du bruit :</source>
        <translation>Fuente del ruido:</translation>
    </message>
    <message>
        <source>Source du bruit</source>
        <translation>Fuente del ruido</translation>
    </message>
    <message>
        <source>photons</source>
        <translation>fotones</translation>
    </message>
    <message>
        <source>uniforme</source>
        <translation>uniforme</translation>
    </message>
    <message>
        <source>uniforme : chaque tache bouge d&apos;un tirage au hasard, réglé par « Bruit ». photons : un détecteur compte les photons de chaque tache, avec leur bruit et le bruit de lecture, et le capteur en prend le centroïde ; « Bruit » ne s&apos;applique plus.</source>
        <translation>uniforme: cada mancha se mueve según un sorteo al azar, ajustado por «Ruido». fotones: un detector cuenta los fotones de cada mancha, con su ruido y el ruido de lectura, y el sensor toma su centroide; «Ruido» deja de aplicarse.</translation>
    </message>
    <message>
        <source>Les photons que toute la pupille reçoit par image, partagés également entre les microlentilles.</source>
        <translation>Los fotones que recibe toda la pupila por imagen, repartidos por igual entre las microlentes.</translation>
    </message>
    <message>
        <source>L&apos;écart type du bruit ajouté à chaque pixel à la lecture.</source>
        <translation>La desviación típica del ruido añadido a cada píxel en la lectura.</translation>
    </message>
    <message>
        <source>La largeur de la tache en largeurs de diffraction (x1 : une microlentille parfaite).</source>
        <translation>Anchura de la mancha en anchuras de difracción (x1: una microlente perfecta).</translation>
    </message>
    <message>
        <source>Les taches dont le centre est sorti des lignes de leur microlentille (cerclées de rouge) : leur centroïde est tiré vers le milieu de la fenêtre.</source>
        <translation>Las manchas cuyo centro ha salido de las líneas de su microlente (rodeadas de rojo): su centroide se desplaza hacia el centro de la ventana.</translation>
    </message>
    <message>
        <source>Fenêtre du détecteur</source>
        <translation>Ventana del detector</translation>
    </message>
    <message>
        <source>Les lignes de pixels de la microlentille choisie, de haut en bas, chacune avec la barre de ce qu&apos;elle a compté (électrons) : la ligne de référence, le vrai centre de la tache et le centroïde mesuré.</source>
        <translation>Las líneas de píxeles de la microlente elegida, de arriba abajo, cada una con la barra de lo que ha contado (electrones): la línea de referencia, el centro verdadero de la mancha y el centroide medido.</translation>
    </message>
    <message>
        <source>comptes</source>
        <translation>cuentas</translation>
    </message>
    <message>
        <source>référence</source>
        <translation>referencia</translation>
    </message>
    <message>
        <source>vrai centre</source>
        <translation>centro verdadero</translation>
    </message>
    <message>
        <source>centroïde</source>
        <translation>centroide</translation>
    </message>
    <message>
        <source>Taches hors fenêtre : %1</source>
        <translation>Manchas fuera de su ventana: %1</translation>
    </message>
    <message>
        <source>Microlentille : %1</source>
        <translation>Microlente: %1</translation>
    </message>
    <message>
        <source>Photons : %1
Erreur du centroïde : %2 px</source>
        <translation>Fotones: %1
Error del centroide: %2 px</translation>
    </message>
    <message>
        <source>Photons : —
Erreur du centroïde : —</source>
        <translation>Fotones: —
Error del centroide: —</translation>
    </message>
    <message>
        <source>Période : %1 px</source>
        <translation>Periodo: %1 px</translation>
    </message>
    <message>
        <source>Photons par image : %1</source>
        <translation>Fotones por imagen: %1</translation>
    </message>
    <message>
        <source>Bruit de lecture : %1 e-</source>
        <translation>Ruido de lectura: %1 e-</translation>
    </message>
    <message>
        <source>Taille de la tache : x%1</source>
        <translation>Tamaño de la mancha: x%1</translation>
    </message>
    <message>
        <source>Axe vertical, %1 : %2</source>
        <translation>Eje vertical, %1: %2</translation>
    </message>
    <message>
        <source>Axe horizontal, %1 : de %2 à %3</source>
        <translation>Eje horizontal, %1: de %2 a %3</translation>
    </message>
    <message>
        <source>Aucune image pour l&apos;instant.</source>
        <translation>Todavía no hay imagen.</translation>
    </message>
    <message>
        <source>Images : %1, la plus récente à droite. Front d&apos;onde incident RMS : %2 rad à la première, %3 rad à la dernière.</source>
        <translation>Imágenes: %1, la más reciente a la derecha. Frente de onda incidente RMS: %2 rad en la primera, %3 rad en la última.</translation>
    </message>
    <message>
        <source>Résidu RMS : %1 rad à la première, %2 rad à la dernière.</source>
        <translation>Residuo RMS: %1 rad en la primera, %2 rad en la última.</translation>
    </message>
    <message>
        <source>Axe vertical de 0 à %1 rad.</source>
        <translation>Eje vertical de 0 a %1 rad.</translation>
    </message>
    <message>
        <source>Les pixels du détecteur que lit chaque microlentille, centrés sur sa référence : deux par largeur de diffraction. Une tache qui en sort est perdue pour le capteur.</source>
        <translation>Los píxeles del detector que lee cada microlente, centrados en su referencia: dos por anchura de difracción. Una mancha que sale de ellos se pierde para el sensor.</translation>
    </message>
    <message>
        <source>La phase de la sinusoïde à la ligne du haut, en degrés. Elle compte aux périodes 2 s / (2m + 1), s le pas : à 0° ou 180° les deux bords de chaque microlentille tombent sur des zéros de la sinusoïde, et le capteur ne voit rien.</source>
        <translation>La fase de la sinusoide en la fila superior, en grados. Cuenta en los periodos 2 s / (2m + 1), s el paso: a 0° o 180° los dos bordes de cada microlente caen en ceros de la sinusoide, y el sensor no ve nada.</translation>
    </message>
    <message>
        <source>Phase : %1°</source>
        <translation>Fase: %1°</translation>
    </message>
    <message>
        <source>Fenêtre : %1 pixels</source>
        <translation>Ventana: %1 píxeles</translation>
    </message>
    <message>
        <source>En boucle fermée, l&apos;écart RMS de ce que le miroir laisse passer : le front d&apos;onde incident moins le miroir. Souvent plus petit que l&apos;erreur RMS : la boucle corrige pas à pas, sa mesure n&apos;a pas à être parfaite.</source>
        <translation>En lazo cerrado, el RMS de lo que el espejo deja pasar: el frente de onda incidente menos el espejo. Suele ser menor que el error RMS: el lazo corrige paso a paso, su medida no necesita ser perfecta.</translation>
    </message>
    <message>
        <source>Quand l&apos;erreur ou le résidu dépasse le front d&apos;onde incident, mieux vaudrait ne rien corriger.</source>
        <translation>Cuando el error o el residuo supera el frente de onda incidente, sería mejor no corregir nada.</translation>
    </message>
    <message>
        <source>Le rapport de Strehl de ce qui atteint la caméra : le front d&apos;onde incident en boucle ouverte, le résidu en boucle fermée. Exact, puis l&apos;approximation de Maréchal étendue exp(-σ²), bonne pour σ petit.</source>
        <translation>La razón de Strehl de lo que llega a la cámara: el frente de onda incidente en lazo abierto, el residuo en lazo cerrado. Exacta, luego la aproximación de Maréchal extendida exp(-σ²), buena para σ pequeño.</translation>
    </message>
    <message>
        <source>Rapport de Strehl : %1 (Maréchal étendu %2)</source>
        <translation>Razón de Strehl: %1 (Maréchal extendida %2)</translation>
    </message>
    <message>
        <source>Le résidu dépasse le front d&apos;onde incident : ce capteur fait pire que pas de correction du tout.</source>
        <translation>El residuo supera el frente de onda incidente: este sensor lo hace peor que sin ninguna corrección.</translation>
    </message>
    <message>
        <source>L&apos;erreur de la chaîne reconstruite dépasse le front d&apos;onde incident : ce capteur fait pire que pas de correction du tout.</source>
        <translation>El error de la cadena reconstruida supera el frente de onda incidente: este sensor lo hace peor que sin ninguna corrección.</translation>
    </message>
</context>
</TS>
