<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ContentWindow</name>
    <message>
        <source>Panel Content</source>
        <translation>Contenu des panneaux</translation>
    </message>
    <message>
        <source>&amp;Tabs:</source>
        <translation>&amp;Onglets :</translation>
    </message>
    <message>
        <source>The tabs of the titles box, in their order. Titles are edited there.</source>
        <translation>Les onglets de la zone des titres, dans leur ordre. Les titres se modifient là-bas.</translation>
    </message>
    <message>
        <source>&amp;HTML view</source>
        <translation>Vue &amp;HTML</translation>
    </message>
    <message>
        <source>Shows this tab&apos;s content as HTML, to edit its markup.</source>
        <translation>Affiche le contenu de cet onglet en HTML, pour en modifier le balisage.</translation>
    </message>
    <message>
        <source>&amp;Convert to Rich Text</source>
        <translation>&amp;Convertir en texte enrichi</translation>
    </message>
    <message>
        <source>Reads this HTML into the rich editor, after telling what it cannot keep.</source>
        <translation>Lit ce HTML dans l&apos;éditeur enrichi, après avoir indiqué ce qu&apos;il ne peut pas garder.</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Contenu</translation>
    </message>
    <message>
        <source>Content as HTML</source>
        <translation>Contenu en HTML</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>Onglets</translation>
    </message>
</context>
<context>
    <name>ContrastText</name>
    <message>
        <source>.</source>
        <comment>the decimal point of a ratio such as 4.40</comment>
        <translation>,</translation>
    </message>
    <message>
        <source>Text contrast %1:1 (no WCAG AA verdict: the font size is not a whole number).</source>
        <translation>Contraste du texte %1:1 (pas de verdict WCAG AA&#xa0;: la taille de police n’est pas un nombre entier).</translation>
    </message>
    <message>
        <source>Text contrast %1:1 meets WCAG AA for normal text (needs 4.5:1): browsers ignore the font size, so the tab shows in the page&apos;s own size.</source>
        <translation>Contraste du texte %1:1 conforme à WCAG AA pour du texte normal (4,5:1 requis)&#xa0;: les navigateurs ignorent la taille de police, l’onglet s’affiche donc dans la taille de la page.</translation>
    </message>
    <message>
        <source>Text contrast %1:1 fails WCAG AA for normal text (needs 4.5:1): browsers ignore the font size, so the tab shows in the page&apos;s own size.</source>
        <translation>Contraste du texte %1:1 non conforme à WCAG AA pour du texte normal (4,5:1 requis)&#xa0;: les navigateurs ignorent la taille de police, l’onglet s’affiche donc dans la taille de la page.</translation>
    </message>
    <message>
        <source>Text contrast %1:1 meets WCAG AA for %2 px text, which is large (needs 3:1).</source>
        <translation>Contraste du texte %1:1 conforme à WCAG AA pour du texte de %2&#xa0;px, qui est grand (3:1 requis).</translation>
    </message>
    <message>
        <source>Text contrast %1:1 fails WCAG AA for %2 px text, which is large (needs 3:1).</source>
        <translation>Contraste du texte %1:1 non conforme à WCAG AA pour du texte de %2&#xa0;px, qui est grand (3:1 requis).</translation>
    </message>
    <message>
        <source>Text contrast %1:1 meets WCAG AA for %2 px text (needs 4.5:1).</source>
        <translation>Contraste du texte %1:1 conforme à WCAG AA pour du texte de %2&#xa0;px (4,5:1 requis).</translation>
    </message>
    <message>
        <source>Text contrast %1:1 fails WCAG AA for %2 px text (needs 4.5:1).</source>
        <translation>Contraste du texte %1:1 non conforme à WCAG AA pour du texte de %2&#xa0;px (4,5:1 requis).</translation>
    </message>
    <message>
        <source>The tabs differ only in colour and their backgrounds are %1:1 apart, less than 3:1: make the selected tab bold or underlined.</source>
        <translation>Les onglets ne diffèrent que par la couleur et le contraste de leurs fonds est de %1:1, moins de 3:1&#xa0;: mettez l’onglet sélectionné en gras ou souligné.</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>PageOptionsDialog</name>
    <message>
        <source>Page Options</source>
        <translation>Options de la page</translation>
    </message>
    <message>
        <source>&amp;Markup:</source>
        <translation>&amp;Balisage&#xa0;:</translation>
    </message>
    <message>
        <source>The same choice as the menu&apos;s &quot;Accessible markup&quot; item.</source>
        <translation>Le même choix que l’élément «&#xa0;Balisage accessible&#xa0;» du menu.</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Classique</translation>
    </message>
    <message>
        <source>Accessible</source>
        <translation>Accessible</translation>
    </message>
    <message>
        <source>Choosing a &amp;tab:</source>
        <translation>Choix d’un o&amp;nglet&#xa0;:</translation>
    </message>
    <message>
        <source>What choosing a tab does to the browser&apos;s address. Leave it alone on a page whose own script uses the address&apos;s fragment.</source>
        <translation>Ce que le choix d’un onglet fait à l’adresse du navigateur. Ne le changez pas sur une page dont le script utilise le fragment de l’adresse.</translation>
    </message>
    <message>
        <source>Puts the panel&apos;s id in the address</source>
        <translation>Met l’id du panneau dans l’adresse</translation>
    </message>
    <message>
        <source>Adds a history entry (Back returns)</source>
        <translation>Ajoute une entrée à l’historique (Précédent y revient)</translation>
    </message>
    <message>
        <source>Leaves the address alone</source>
        <translation>Laisse l’adresse inchangée</translation>
    </message>
    <message>
        <source>&amp;Narrow screens:</source>
        <translation>Écrans &amp;étroits&#xa0;:</translation>
    </message>
    <message>
        <source>How a row of tabs too wide for the window fits. Vertical tabs do not use it.</source>
        <translation>Comment une rangée d’onglets trop large pour la fenêtre y trouve sa place. Les onglets verticaux ne l’utilisent pas.</translation>
    </message>
    <message>
        <source>Wrap the row onto further lines</source>
        <translation>Renvoyer la rangée à la ligne</translation>
    </message>
    <message>
        <source>Scroll the row sideways</source>
        <translation>Faire défiler la rangée latéralement</translation>
    </message>
    <message>
        <source>&amp;Orientation:</source>
        <translation>&amp;Orientation&#xa0;:</translation>
    </message>
    <message>
        <source>Horizontal: a row above the panels</source>
        <translation>Horizontale&#xa0;: une rangée au-dessus des panneaux</translation>
    </message>
    <message>
        <source>Vertical: a column beside them</source>
        <translation>Verticale&#xa0;: une colonne à côté</translation>
    </message>
    <message>
        <source>&amp;Id prefix:</source>
        <translation>&amp;Préfixe des id&#xa0;:</translation>
    </message>
    <message>
        <source>Text put before every panel&apos;s id, so two fragments on one page keep their links apart.</source>
        <translation>Texte placé avant l’id de chaque panneau, pour que deux fragments d’une même page gardent leurs liens distincts.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>ASCII letters, digits, - and _ only.</source>
        <translation>Lettres ASCII, chiffres, - et _ uniquement.</translation>
    </message>
</context>
<context>
    <name>TMain</name>
    <message>
        <source>Velliton</source>
        <translation>Velliton</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Sélectionné</translation>
    </message>
    <message>
        <source>NonSelected</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Save HTML...</source>
        <translation>Enregistrer...</translation>
    </message>
    <message>
        <source>SelectedTab</source>
        <translation>Onglet sélectionné</translation>
    </message>
    <message>
        <source>NonselectedTab</source>
        <translation>Autres onglets</translation>
    </message>
    <message>
        <source>Tabs Titles:</source>
        <translation>Titres des onglets&#xa0;:</translation>
    </message>
</context>
<context>
    <name>TTabEditor</name>
    <message>
        <source>Background Tab Color:</source>
        <translation>Couleur de fond&#xa0;:</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Police&#xa0;:</translation>
    </message>
    <message>
        <source>Text Attributes</source>
        <translation>Attributs du texte</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Souligné</translation>
    </message>
    <message>
        <source>Font Size:</source>
        <translation>Taille de police&#xa0;:</translation>
    </message>
    <message>
        <source>Font Color:</source>
        <translation>Couleur du texte&#xa0;:</translation>
    </message>
</context>
<context>
    <name>velliton::ColorBox</name>
    <message>
        <source>Custom...</source>
        <translation>Personnalisée...</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Bordeaux</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Bleu marine</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Sarcelle</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Argent</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Citron vert</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Money Green</source>
        <translation>Vert billet</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Bleu ciel</translation>
    </message>
    <message>
        <source>Cream</source>
        <translation>Crème</translation>
    </message>
    <message>
        <source>Medium Gray</source>
        <translation>Gris moyen</translation>
    </message>
    <message>
        <source>Active Border</source>
        <translation>Bordure active</translation>
    </message>
    <message>
        <source>Active Caption</source>
        <translation>Titre actif</translation>
    </message>
    <message>
        <source>Application Workspace</source>
        <translation>Espace de travail</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fond du bureau</translation>
    </message>
    <message>
        <source>Button Face</source>
        <translation>Face de bouton</translation>
    </message>
    <message>
        <source>Button Highlight</source>
        <translation>Reflet de bouton</translation>
    </message>
    <message>
        <source>Button Shadow</source>
        <translation>Ombre de bouton</translation>
    </message>
    <message>
        <source>Button Text</source>
        <translation>Texte de bouton</translation>
    </message>
    <message>
        <source>Caption Text</source>
        <translation>Texte de titre</translation>
    </message>
    <message>
        <source>Gradient Active Caption</source>
        <translation>Dégradé de titre actif</translation>
    </message>
    <message>
        <source>Gradient Inactive Caption</source>
        <translation>Dégradé de titre inactif</translation>
    </message>
    <message>
        <source>Gray Text</source>
        <translation>Texte grisé</translation>
    </message>
    <message>
        <source>Highlight Background</source>
        <translation>Fond de sélection</translation>
    </message>
    <message>
        <source>Highlight Text</source>
        <translation>Texte sélectionné</translation>
    </message>
    <message>
        <source>Hot Light</source>
        <translation>Élément survolé</translation>
    </message>
    <message>
        <source>Inactive Border</source>
        <translation>Bordure inactive</translation>
    </message>
    <message>
        <source>Inactive Caption</source>
        <translation>Titre inactif</translation>
    </message>
    <message>
        <source>Inactive Caption Text</source>
        <translation>Texte de titre inactif</translation>
    </message>
    <message>
        <source>Info Background</source>
        <translation>Fond d’info-bulle</translation>
    </message>
    <message>
        <source>Info Text</source>
        <translation>Texte d’info-bulle</translation>
    </message>
    <message>
        <source>Menu Background</source>
        <translation>Fond de menu</translation>
    </message>
    <message>
        <source>Menu Bar</source>
        <translation>Barre de menus</translation>
    </message>
    <message>
        <source>Menu Highlight</source>
        <translation>Sélection de menu</translation>
    </message>
    <message>
        <source>Menu Text</source>
        <translation>Texte de menu</translation>
    </message>
    <message>
        <source>Scroll Bar</source>
        <translation>Barre de défilement</translation>
    </message>
    <message>
        <source>3D Dark Shadow</source>
        <translation>Ombre foncée 3D</translation>
    </message>
    <message>
        <source>3D Light</source>
        <translation>Lumière 3D</translation>
    </message>
    <message>
        <source>Window Background</source>
        <translation>Fond de fenêtre</translation>
    </message>
    <message>
        <source>Window Frame</source>
        <translation>Cadre de fenêtre</translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation>Texte de fenêtre</translation>
    </message>
</context>
<context>
    <name>velliton::ContentEdit</name>
    <message>
        <source>An image cannot be pasted: the page has no place for files. Use the Image button with the image&apos;s address instead.</source>
        <translation>Une image ne peut pas être collée : la page n&apos;a pas de place pour des fichiers. Utilisez plutôt le bouton Image avec l&apos;adresse de l&apos;image.</translation>
    </message>
    <message>
        <source>This cannot be pasted:
%1</source>
        <translation>Ceci ne peut pas être collé :
%1</translation>
    </message>
    <message>
        <source>(decorative image)</source>
        <translation>(image décorative)</translation>
    </message>
</context>
<context>
    <name>velliton::ContentWindow</name>
    <message>
        <source>the %1 attribute</source>
        <translation>l&apos;attribut %1</translation>
    </message>
    <message>
        <source>the address &quot;%1&quot;</source>
        <translation>l&apos;adresse « %1 »</translation>
    </message>
    <message>
        <source>comments</source>
        <translation>les commentaires</translation>
    </message>
    <message>
        <source>Paragraph</source>
        <translation>Paragraphe</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation>Titre 2</translation>
    </message>
    <message>
        <source>H2</source>
        <translation>T2</translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation>Titre 3</translation>
    </message>
    <message>
        <source>H3</source>
        <translation>T3</translation>
    </message>
    <message>
        <source>Heading 4</source>
        <translation>Titre 4</translation>
    </message>
    <message>
        <source>H4</source>
        <translation>T4</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>B</source>
        <translation>G</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Souligné</translation>
    </message>
    <message>
        <source>U</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>Barré</translation>
    </message>
    <message>
        <source>S</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Link...</source>
        <translation>Lien...</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Lien</translation>
    </message>
    <message>
        <source>Bulleted List</source>
        <translation>Liste à puces</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Numbered List</source>
        <translation>Liste numérotée</translation>
    </message>
    <message>
        <source>1. List</source>
        <translation>1. Liste</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>Citation</translation>
    </message>
    <message>
        <source>Horizontal Rule</source>
        <translation>Ligne horizontale</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>Image...</source>
        <translation>Image...</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Insert Table...</source>
        <translation>Insérer un tableau...</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>Ajouter une ligne</translation>
    </message>
    <message>
        <source>+Row</source>
        <translation>+Ligne</translation>
    </message>
    <message>
        <source>Remove Row</source>
        <translation>Supprimer la ligne</translation>
    </message>
    <message>
        <source>-Row</source>
        <translation>-Ligne</translation>
    </message>
    <message>
        <source>Add Column</source>
        <translation>Ajouter une colonne</translation>
    </message>
    <message>
        <source>+Col</source>
        <translation>+Col</translation>
    </message>
    <message>
        <source>Remove Column</source>
        <translation>Supprimer la colonne</translation>
    </message>
    <message>
        <source>-Col</source>
        <translation>-Col</translation>
    </message>
    <message>
        <source>Header Row</source>
        <translation>Ligne d&apos;en-tête</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>En-tête</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Paste as Plain Text</source>
        <translation>Coller en texte brut</translation>
    </message>
    <message>
        <source>Plain Paste</source>
        <translation>Texte brut</translation>
    </message>
    <message>
        <source>Clear Formatting</source>
        <translation>Effacer la mise en forme</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Formatting</source>
        <translation>Mise en forme</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insertion</translation>
    </message>
    <message>
        <source>This tab&apos;s content is a script expression, which only the classic markup holds: it is shown as written and cannot be edited here.</source>
        <translation>Le contenu de cet onglet est une expression de script, que seul le balisage classique contient : il est affiché tel qu&apos;écrit et ne peut pas être modifié ici.</translation>
    </message>
    <message>
        <source>The rich editor cannot read this HTML: %1</source>
        <translation>L&apos;éditeur enrichi ne peut pas lire ce HTML : %1</translation>
    </message>
    <message>
        <source>The rich editor cannot keep %1. The HTML is kept exactly as written until you change it.</source>
        <translation>L&apos;éditeur enrichi ne peut pas garder %1. Le HTML est conservé tel qu&apos;écrit jusqu&apos;à ce que vous le modifiiez.</translation>
    </message>
    <message>
        <source>The rich editor cannot read this HTML:
%1</source>
        <translation>L&apos;éditeur enrichi ne peut pas lire ce HTML :
%1</translation>
    </message>
    <message>
        <source>Converting this tab&apos;s content to rich text drops what the rich editor cannot keep:
%1
Convert it all the same?</source>
        <translation>Convertir le contenu de cet onglet en texte enrichi supprime ce que l&apos;éditeur enrichi ne peut pas garder :
%1
Convertir quand même ?</translation>
    </message>
    <message>
        <source>Link &amp;address (empty: no link):</source>
        <translation>&amp;Adresse du lien (vide : pas de lien) :</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a link&apos;s address: a link takes http, https, mailto and tel addresses, relative addresses and # targets.</source>
        <translation>« %1 » ne peut pas être l&apos;adresse d&apos;un lien : un lien accepte les adresses http, https, mailto et tel, les adresses relatives et les cibles #.</translation>
    </message>
    <message>
        <source>&amp;Decorative (no alternative text)</source>
        <translation>&amp;Décorative (sans texte de remplacement)</translation>
    </message>
    <message>
        <source>Image &amp;address:</source>
        <translation>&amp;Adresse de l&apos;image :</translation>
    </message>
    <message>
        <source>&amp;Alternative text:</source>
        <translation>&amp;Texte de remplacement :</translation>
    </message>
    <message>
        <source>An image&apos;s address is an http or https address, or one relative to the page.</source>
        <translation>L&apos;adresse d&apos;une image est une adresse http ou https, ou une adresse relative à la page.</translation>
    </message>
    <message>
        <source>An image needs its alternative text, or is marked decorative.</source>
        <translation>Une image a besoin de son texte de remplacement, ou doit être marquée décorative.</translation>
    </message>
    <message>
        <source>Insert Table</source>
        <translation>Insérer un tableau</translation>
    </message>
    <message>
        <source>&amp;Header row</source>
        <translation>Ligne d&apos;&amp;en-tête</translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation>&amp;Lignes :</translation>
    </message>
    <message>
        <source>&amp;Columns:</source>
        <translation>&amp;Colonnes :</translation>
    </message>
</context>
<context>
    <name>velliton::TMain</name>
    <message>
        <source>Save HTML...</source>
        <translation>Enregistrer le HTML...</translation>
    </message>
    <message>
        <source>Copy Page</source>
        <translation>Copier la page</translation>
    </message>
    <message>
        <source>Show in Browser</source>
        <translation>Afficher dans le navigateur</translation>
    </message>
    <message>
        <source>Accessible markup</source>
        <translation>Balisage accessible</translation>
    </message>
    <message>
        <source>Page Options...</source>
        <translation>Options de la page...</translation>
    </message>
    <message>
        <source>Copy Security Policy</source>
        <translation>Copier la politique de sécurité</translation>
    </message>
    <message>
        <source>Open HTML...</source>
        <translation>Ouvrir HTML...</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Ouvrir un fichier récent</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vider la liste</translation>
    </message>
    <message>
        <source>Font Size must be an integer!</source>
        <translation>La taille de police doit être un nombre entier&#xa0;!</translation>
    </message>
    <message>
        <source>save the page</source>
        <translation>enregistrer la page</translation>
    </message>
    <message>
        <source>Your settings could not be stored in &quot;%1&quot;:
%2
They apply until Velliton is closed.</source>
        <translation>Vos réglages n’ont pas pu être enregistrés dans «&#xa0;%1&#xa0;»&#xa0;:
%2
Ils restent valables jusqu’à la fermeture de Velliton.</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; is larger than the most Velliton reads (%2 MiB).
The default settings are used, and nothing will be written to that file until Velliton is closed.</source>
        <translation>Le fichier de réglages «&#xa0;%1&#xa0;» dépasse la taille que lit Velliton (%2&#xa0;Mio).
Les réglages par défaut sont utilisés, et rien ne sera écrit dans ce fichier avant la fermeture de Velliton.</translation>
    </message>
    <message>
        <source>Web-site not found:(</source>
        <translation>Site web introuvable :(</translation>
    </message>
    <message>
        <source>Velliton 1.0, the tab row writer.
Visit the web site:</source>
        <translation>Velliton 1.0, rangées d’onglets.
Site web&#xa0;:</translation>
    </message>
    <message>
        <source>Saving writes the page anew and drops what was edited by hand: %1.</source>
        <translation>L’enregistrement réécrit la page et supprime ce qui a été modifié à la main&#xa0;: %1.</translation>
    </message>
    <message>
        <source>
Save all the same?</source>
        <translation>
Enregistrer quand même&#xa0;?</translation>
    </message>
    <message>
        <source>The page could not be saved:
%1</source>
        <translation>La page n’a pas pu être enregistrée&#xa0;:
%1</translation>
    </message>
    <message>
        <source>The page could not be saved as &quot;%1&quot;:
%2</source>
        <translation>La page n’a pas pu être enregistrée sous «&#xa0;%1&#xa0;»&#xa0;:
%2</translation>
    </message>
    <message>
        <source>Open Again</source>
        <translation>Rouvrir</translation>
    </message>
    <message>
        <source>No page could be opened from &quot;%1&quot;:
%2</source>
        <translation>Aucune page n’a pu être ouverte depuis «&#xa0;%1&#xa0;»&#xa0;:
%2</translation>
    </message>
    <message>
        <source>Opening &quot;%1&quot; drops the changes made in this window that are not saved.
Open it all the same?</source>
        <translation>Ouvrir «&#xa0;%1&#xa0;» abandonne les modifications non enregistrées de cette fenêtre.
L’ouvrir quand même&#xa0;?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds %2 pages of tabs; the first one was opened, and saving changes only that one.</source>
        <translation>«&#xa0;%1&#xa0;» contient %2 pages d’onglets&#xa0;; la première a été ouverte, et l’enregistrement ne modifie qu’elle.</translation>
    </message>
    <message>
        <source>open &quot;%1&quot;</source>
        <translation>ouvrir «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer there; it was taken off the recent pages.</source>
        <translation>«&#xa0;%1&#xa0;» n’existe plus&#xa0;; il a été retiré des pages récentes.</translation>
    </message>
    <message>
        <source>the selected tab</source>
        <translation>de l’onglet sélectionné</translation>
    </message>
    <message>
        <source>the non-selected tabs</source>
        <translation>des onglets non sélectionnés</translation>
    </message>
    <message>
        <source>The font name of %1 holds &quot;&lt;/style&quot;, which would end the page&apos;s stylesheet.</source>
        <translation>Le nom de police %1 contient «&#xa0;&lt;/style&#xa0;», ce qui terminerait la feuille de style de la page.</translation>
    </message>
    <message>
        <source>The font size of %1 holds &quot;&lt;/style&quot;, which would end the page&apos;s stylesheet.</source>
        <translation>La taille de police %1 contient «&#xa0;&lt;/style&#xa0;», ce qui terminerait la feuille de style de la page.</translation>
    </message>
    <message>
        <source>Velliton could not open this page again, so it is not written:
%1</source>
        <translation>Velliton n’a pas pu rouvrir cette page, elle n’est donc pas écrite&#xa0;:
%1</translation>
    </message>
    <message>
        <source>There was not enough memory to %1.
The window is as it was.</source>
        <translation>La mémoire a manqué pour %1.
La fenêtre est restée telle quelle.</translation>
    </message>
    <message>
        <source>copy the page</source>
        <translation>copier la page</translation>
    </message>
    <message>
        <source>The page could not be written for the browser:
%1</source>
        <translation>La page n’a pas pu être écrite pour le navigateur&#xa0;:
%1</translation>
    </message>
    <message>
        <source>The browser could not show the page:</source>
        <translation>Le navigateur n’a pas pu afficher la page&#xa0;:</translation>
    </message>
    <message>
        <source>show the page in the browser</source>
        <translation>afficher la page dans le navigateur</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Selected tab</source>
        <translation>Onglet sélectionné</translation>
    </message>
    <message>
        <source>Non-selected tab</source>
        <translation>Onglet non sélectionné</translation>
    </message>
    <message>
        <source>Check Contrast</source>
        <translation>Vérifier le contraste</translation>
    </message>
    <message>
        <source>Right-click, Shift+F10 or F10 for more commands.</source>
        <translation>Clic droit, Maj+F10 ou F10 pour d&apos;autres commandes.</translation>
    </message>
    <message>
        <source>Saving drops what you wrote in the panels of these tabs: %1.
Their titles are no longer in the titles box.</source>
        <translation>L&apos;enregistrement supprime ce que vous avez écrit dans les panneaux de ces onglets : %1.
Leurs titres ne sont plus dans la zone des titres.</translation>
    </message>
    <message>
        <source>Saving drops the script expressions written in the panels of these tabs: %1.
The accessible markup holds HTML only.</source>
        <translation>L&apos;enregistrement supprime les expressions de script écrites dans les panneaux de ces onglets : %1.
Le balisage accessible ne contient que du HTML.</translation>
    </message>
    <message>
        <source>The accessible page cannot hold a panel&apos;s content, so nothing is written:
%1</source>
        <translation>La page accessible ne peut pas contenir le contenu d&apos;un panneau ; rien n&apos;est donc écrit :
%1</translation>
    </message>
    <message>
        <source>Selected tab: %1</source>
        <translation>Onglet sélectionné : %1</translation>
    </message>
    <message>
        <source>Non-selected tab: %1</source>
        <translation>Onglet non sélectionné : %1</translation>
    </message>
    <message>
        <source>Open with the Text as Written</source>
        <translation>Ouvrir avec le texte tel qu&apos;écrit</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changes that are not saved.
Save them before closing?</source>
        <translation>« %1 » a des modifications non enregistrées.
Les enregistrer avant de fermer ?</translation>
    </message>
    <message>
        <source>This window holds work that is not saved anywhere.
Save it before closing?</source>
        <translation>Cette fenêtre contient un travail enregistré nulle part.
L&apos;enregistrer avant de fermer ?</translation>
    </message>
    <message>
        <source>Panel Content...</source>
        <translation>Contenu des panneaux...</translation>
    </message>
    <message>
        <source>Save HTML... (%1) asks for a file name; Save (%2) writes the opened page back.</source>
        <translation>Enregistrer le HTML... (%1) demande un nom de fichier ; Enregistrer (%2) réécrit la page ouverte.</translation>
    </message>
</context>
</TS>
