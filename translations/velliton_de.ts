<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ContentWindow</name>
    <message>
        <source>Panel Content</source>
        <translation>Bereichsinhalt</translation>
    </message>
    <message>
        <source>&amp;Tabs:</source>
        <translation>&amp;Tabs:</translation>
    </message>
    <message>
        <source>The tabs of the titles box, in their order. Titles are edited there.</source>
        <translation>Die Tabs des Titelfelds in ihrer Reihenfolge. Titel werden dort bearbeitet.</translation>
    </message>
    <message>
        <source>&amp;HTML view</source>
        <translation>&amp;HTML-Ansicht</translation>
    </message>
    <message>
        <source>Shows this tab&apos;s content as HTML, to edit its markup.</source>
        <translation>Zeigt den Inhalt dieses Tabs als HTML, um sein Markup zu bearbeiten.</translation>
    </message>
    <message>
        <source>&amp;Convert to Rich Text</source>
        <translation>In &amp;formatierten Text umwandeln</translation>
    </message>
    <message>
        <source>Reads this HTML into the rich editor, after telling what it cannot keep.</source>
        <translation>Liest dieses HTML in den Texteditor ein, nachdem gesagt wurde, was er nicht behalten kann.</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Content as HTML</source>
        <translation>Inhalt als HTML</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>Tabs</translation>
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
        <translation>Textkontrast %1:1 (kein Urteil nach WCAG AA: die Schriftgröße ist keine ganze Zahl).</translation>
    </message>
    <message>
        <source>Text contrast %1:1 meets WCAG AA for normal text (needs 4.5:1): browsers ignore the font size, so the tab shows in the page&apos;s own size.</source>
        <translation>Textkontrast %1:1 erfüllt WCAG AA für normalen Text (nötig 4,5:1): Browser übergehen die Schriftgröße, daher erscheint der Tab in der Schriftgröße der Seite.</translation>
    </message>
    <message>
        <source>Text contrast %1:1 fails WCAG AA for normal text (needs 4.5:1): browsers ignore the font size, so the tab shows in the page&apos;s own size.</source>
        <translation>Textkontrast %1:1 erfüllt WCAG AA für normalen Text nicht (nötig 4,5:1): Browser übergehen die Schriftgröße, daher erscheint der Tab in der Schriftgröße der Seite.</translation>
    </message>
    <message>
        <source>Text contrast %1:1 meets WCAG AA for %2 px text, which is large (needs 3:1).</source>
        <translation>Textkontrast %1:1 erfüllt WCAG AA für Text mit %2 px, der als groß gilt (nötig 3:1).</translation>
    </message>
    <message>
        <source>Text contrast %1:1 fails WCAG AA for %2 px text, which is large (needs 3:1).</source>
        <translation>Textkontrast %1:1 erfüllt WCAG AA nicht für Text mit %2 px, der als groß gilt (nötig 3:1).</translation>
    </message>
    <message>
        <source>Text contrast %1:1 meets WCAG AA for %2 px text (needs 4.5:1).</source>
        <translation>Textkontrast %1:1 erfüllt WCAG AA für Text mit %2 px (nötig 4,5:1).</translation>
    </message>
    <message>
        <source>Text contrast %1:1 fails WCAG AA for %2 px text (needs 4.5:1).</source>
        <translation>Textkontrast %1:1 erfüllt WCAG AA nicht für Text mit %2 px (nötig 4,5:1).</translation>
    </message>
    <message>
        <source>The tabs differ only in colour and their backgrounds are %1:1 apart, less than 3:1: make the selected tab bold or underlined.</source>
        <translation>Die Tabs unterscheiden sich nur in der Farbe, und der Kontrast ihrer Hintergründe ist %1:1, weniger als 3:1: setzen Sie den ausgewählten Tab fett oder unterstrichen.</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>PageOptionsDialog</name>
    <message>
        <source>Page Options</source>
        <translation>Seitenoptionen</translation>
    </message>
    <message>
        <source>&amp;Markup:</source>
        <translation>&amp;Markup:</translation>
    </message>
    <message>
        <source>The same choice as the menu&apos;s &quot;Accessible markup&quot; item.</source>
        <translation>Dieselbe Wahl wie der Menüpunkt „Barrierefreies Markup“.</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Klassisch</translation>
    </message>
    <message>
        <source>Accessible</source>
        <translation>Barrierefrei</translation>
    </message>
    <message>
        <source>Choosing a &amp;tab:</source>
        <translation>Wahl eines &amp;Tabs:</translation>
    </message>
    <message>
        <source>What choosing a tab does to the browser&apos;s address. Leave it alone on a page whose own script uses the address&apos;s fragment.</source>
        <translation>Was die Wahl eines Tabs mit der Adresse im Browser macht. Auf einer Seite, deren eigenes Skript den Fragmentteil der Adresse nutzt, bitte nicht ändern.</translation>
    </message>
    <message>
        <source>Puts the panel&apos;s id in the address</source>
        <translation>Setzt die ID des Bereichs in die Adresse</translation>
    </message>
    <message>
        <source>Adds a history entry (Back returns)</source>
        <translation>Legt einen Verlaufseintrag an (Zurück führt zurück)</translation>
    </message>
    <message>
        <source>Leaves the address alone</source>
        <translation>Lässt die Adresse unverändert</translation>
    </message>
    <message>
        <source>&amp;Narrow screens:</source>
        <translation>&amp;Schmale Bildschirme:</translation>
    </message>
    <message>
        <source>How a row of tabs too wide for the window fits. Vertical tabs do not use it.</source>
        <translation>Wie eine für das Fenster zu breite Tab-Zeile Platz findet. Senkrechte Tabs nutzen es nicht.</translation>
    </message>
    <message>
        <source>Wrap the row onto further lines</source>
        <translation>Zeile auf weitere Zeilen umbrechen</translation>
    </message>
    <message>
        <source>Scroll the row sideways</source>
        <translation>Zeile seitlich scrollen</translation>
    </message>
    <message>
        <source>&amp;Orientation:</source>
        <translation>&amp;Ausrichtung:</translation>
    </message>
    <message>
        <source>Horizontal: a row above the panels</source>
        <translation>Waagerecht: eine Zeile über den Bereichen</translation>
    </message>
    <message>
        <source>Vertical: a column beside them</source>
        <translation>Senkrecht: eine Spalte daneben</translation>
    </message>
    <message>
        <source>&amp;Id prefix:</source>
        <translation>&amp;ID-Präfix:</translation>
    </message>
    <message>
        <source>Text put before every panel&apos;s id, so two fragments on one page keep their links apart.</source>
        <translation>Text vor der ID jedes Bereichs, damit zwei Fragmente auf einer Seite ihre Links getrennt halten.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keins</translation>
    </message>
    <message>
        <source>ASCII letters, digits, - and _ only.</source>
        <translation>Nur ASCII-Buchstaben, Ziffern, - und _.</translation>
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
        <translation>Ausgewählt</translation>
    </message>
    <message>
        <source>NonSelected</source>
        <translation>Andere</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Save HTML...</source>
        <translation>Speichern...</translation>
    </message>
    <message>
        <source>SelectedTab</source>
        <translation>Ausgewählter Tab</translation>
    </message>
    <message>
        <source>NonselectedTab</source>
        <translation>Andere Tabs</translation>
    </message>
    <message>
        <source>Tabs Titles:</source>
        <translation>Tab-Titel:</translation>
    </message>
</context>
<context>
    <name>TTabEditor</name>
    <message>
        <source>Background Tab Color:</source>
        <translation>Hintergrundfarbe:</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Schrift:</translation>
    </message>
    <message>
        <source>Text Attributes</source>
        <translation>Textattribute</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Font Size:</source>
        <translation>Schriftgröße:</translation>
    </message>
    <message>
        <source>Font Color:</source>
        <translation>Schriftfarbe:</translation>
    </message>
</context>
<context>
    <name>velliton::ColorBox</name>
    <message>
        <source>Custom...</source>
        <translation>Eigene...</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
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
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Money Green</source>
        <translation>Geldgrün</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>Cream</source>
        <translation>Creme</translation>
    </message>
    <message>
        <source>Medium Gray</source>
        <translation>Mittelgrau</translation>
    </message>
    <message>
        <source>Active Border</source>
        <translation>Aktiver Rahmen</translation>
    </message>
    <message>
        <source>Active Caption</source>
        <translation>Aktive Titelleiste</translation>
    </message>
    <message>
        <source>Application Workspace</source>
        <translation>Arbeitsbereich</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Desktop-Hintergrund</translation>
    </message>
    <message>
        <source>Button Face</source>
        <translation>Schaltfläche</translation>
    </message>
    <message>
        <source>Button Highlight</source>
        <translation>Schaltflächen-Glanzlicht</translation>
    </message>
    <message>
        <source>Button Shadow</source>
        <translation>Schaltflächenschatten</translation>
    </message>
    <message>
        <source>Button Text</source>
        <translation>Schaltflächentext</translation>
    </message>
    <message>
        <source>Caption Text</source>
        <translation>Titelleistentext</translation>
    </message>
    <message>
        <source>Gradient Active Caption</source>
        <translation>Verlauf aktive Titelleiste</translation>
    </message>
    <message>
        <source>Gradient Inactive Caption</source>
        <translation>Verlauf inaktive Titelleiste</translation>
    </message>
    <message>
        <source>Gray Text</source>
        <translation>Grauer Text</translation>
    </message>
    <message>
        <source>Highlight Background</source>
        <translation>Markierungshintergrund</translation>
    </message>
    <message>
        <source>Highlight Text</source>
        <translation>Markierter Text</translation>
    </message>
    <message>
        <source>Hot Light</source>
        <translation>Hervorhebung beim Zeigen</translation>
    </message>
    <message>
        <source>Inactive Border</source>
        <translation>Inaktiver Rahmen</translation>
    </message>
    <message>
        <source>Inactive Caption</source>
        <translation>Inaktive Titelleiste</translation>
    </message>
    <message>
        <source>Inactive Caption Text</source>
        <translation>Text inaktive Titelleiste</translation>
    </message>
    <message>
        <source>Info Background</source>
        <translation>QuickInfo-Hintergrund</translation>
    </message>
    <message>
        <source>Info Text</source>
        <translation>QuickInfo-Text</translation>
    </message>
    <message>
        <source>Menu Background</source>
        <translation>Menühintergrund</translation>
    </message>
    <message>
        <source>Menu Bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>Menu Highlight</source>
        <translation>Menümarkierung</translation>
    </message>
    <message>
        <source>Menu Text</source>
        <translation>Menütext</translation>
    </message>
    <message>
        <source>Scroll Bar</source>
        <translation>Bildlaufleiste</translation>
    </message>
    <message>
        <source>3D Dark Shadow</source>
        <translation>3D-Schlagschatten</translation>
    </message>
    <message>
        <source>3D Light</source>
        <translation>3D-Licht</translation>
    </message>
    <message>
        <source>Window Background</source>
        <translation>Fensterhintergrund</translation>
    </message>
    <message>
        <source>Window Frame</source>
        <translation>Fensterrahmen</translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation>Fenstertext</translation>
    </message>
</context>
<context>
    <name>velliton::ContentEdit</name>
    <message>
        <source>An image cannot be pasted: the page has no place for files. Use the Image button with the image&apos;s address instead.</source>
        <translation>Ein Bild kann nicht eingefügt werden: Die Seite hat keinen Platz für Dateien. Verwenden Sie stattdessen die Schaltfläche „Bild“ mit der Adresse des Bildes.</translation>
    </message>
    <message>
        <source>This cannot be pasted:
%1</source>
        <translation>Dies kann nicht eingefügt werden:
%1</translation>
    </message>
    <message>
        <source>(decorative image)</source>
        <translation>(schmückendes Bild)</translation>
    </message>
</context>
<context>
    <name>velliton::ContentWindow</name>
    <message>
        <source>the %1 attribute</source>
        <translation>das Attribut %1</translation>
    </message>
    <message>
        <source>the address &quot;%1&quot;</source>
        <translation>die Adresse „%1“</translation>
    </message>
    <message>
        <source>comments</source>
        <translation>Kommentare</translation>
    </message>
    <message>
        <source>Paragraph</source>
        <translation>Absatz</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation>Überschrift 2</translation>
    </message>
    <message>
        <source>H2</source>
        <translation>Ü2</translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation>Überschrift 3</translation>
    </message>
    <message>
        <source>H3</source>
        <translation>Ü3</translation>
    </message>
    <message>
        <source>Heading 4</source>
        <translation>Überschrift 4</translation>
    </message>
    <message>
        <source>H4</source>
        <translation>Ü4</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>B</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>I</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>S</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Link...</source>
        <translation>Link...</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Bulleted List</source>
        <translation>Aufzählung</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Numbered List</source>
        <translation>Nummerierte Liste</translation>
    </message>
    <message>
        <source>1. List</source>
        <translation>1. Liste</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>Zitat</translation>
    </message>
    <message>
        <source>Horizontal Rule</source>
        <translation>Horizontale Linie</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Image...</source>
        <translation>Bild...</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Insert Table...</source>
        <translation>Tabelle einfügen...</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>Zeile hinzufügen</translation>
    </message>
    <message>
        <source>+Row</source>
        <translation>+Zeile</translation>
    </message>
    <message>
        <source>Remove Row</source>
        <translation>Zeile entfernen</translation>
    </message>
    <message>
        <source>-Row</source>
        <translation>-Zeile</translation>
    </message>
    <message>
        <source>Add Column</source>
        <translation>Spalte hinzufügen</translation>
    </message>
    <message>
        <source>+Col</source>
        <translation>+Spalte</translation>
    </message>
    <message>
        <source>Remove Column</source>
        <translation>Spalte entfernen</translation>
    </message>
    <message>
        <source>-Col</source>
        <translation>-Spalte</translation>
    </message>
    <message>
        <source>Header Row</source>
        <translation>Kopfzeile</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Kopf</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Paste as Plain Text</source>
        <translation>Als reinen Text einfügen</translation>
    </message>
    <message>
        <source>Plain Paste</source>
        <translation>Nur Text</translation>
    </message>
    <message>
        <source>Clear Formatting</source>
        <translation>Formatierung entfernen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Formatting</source>
        <translation>Formatierung</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>This tab&apos;s content is a script expression, which only the classic markup holds: it is shown as written and cannot be edited here.</source>
        <translation>Der Inhalt dieses Tabs ist ein Skriptausdruck, den nur das klassische Markup aufnehmen kann: Er wird wie geschrieben gezeigt und kann hier nicht bearbeitet werden.</translation>
    </message>
    <message>
        <source>The rich editor cannot read this HTML: %1</source>
        <translation>Der Texteditor kann dieses HTML nicht lesen: %1</translation>
    </message>
    <message>
        <source>The rich editor cannot keep %1. The HTML is kept exactly as written until you change it.</source>
        <translation>Der Texteditor kann %1 nicht behalten. Das HTML bleibt genau wie geschrieben, bis Sie es ändern.</translation>
    </message>
    <message>
        <source>The rich editor cannot read this HTML:
%1</source>
        <translation>Der Texteditor kann dieses HTML nicht lesen:
%1</translation>
    </message>
    <message>
        <source>Converting this tab&apos;s content to rich text drops what the rich editor cannot keep:
%1
Convert it all the same?</source>
        <translation>Beim Umwandeln des Inhalts dieses Tabs in formatierten Text geht verloren, was der Texteditor nicht behalten kann:
%1
Trotzdem umwandeln?</translation>
    </message>
    <message>
        <source>Link &amp;address (empty: no link):</source>
        <translation>Link-&amp;Adresse (leer: kein Link):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a link&apos;s address: a link takes http, https, mailto and tel addresses, relative addresses and # targets.</source>
        <translation>„%1“ kann keine Link-Adresse sein: Ein Link nimmt http-, https-, mailto- und tel-Adressen, relative Adressen und #-Ziele.</translation>
    </message>
    <message>
        <source>&amp;Decorative (no alternative text)</source>
        <translation>&amp;Schmückend (kein Alternativtext)</translation>
    </message>
    <message>
        <source>Image &amp;address:</source>
        <translation>Bild&amp;adresse:</translation>
    </message>
    <message>
        <source>&amp;Alternative text:</source>
        <translation>&amp;Alternativtext:</translation>
    </message>
    <message>
        <source>An image&apos;s address is an http or https address, or one relative to the page.</source>
        <translation>Die Adresse eines Bildes ist eine http- oder https-Adresse oder eine relativ zur Seite.</translation>
    </message>
    <message>
        <source>An image needs its alternative text, or is marked decorative.</source>
        <translation>Ein Bild braucht seinen Alternativtext oder wird als schmückend markiert.</translation>
    </message>
    <message>
        <source>Insert Table</source>
        <translation>Tabelle einfügen</translation>
    </message>
    <message>
        <source>&amp;Header row</source>
        <translation>&amp;Kopfzeile</translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation>&amp;Zeilen:</translation>
    </message>
    <message>
        <source>&amp;Columns:</source>
        <translation>&amp;Spalten:</translation>
    </message>
</context>
<context>
    <name>velliton::TMain</name>
    <message>
        <source>Save HTML...</source>
        <translation>HTML speichern...</translation>
    </message>
    <message>
        <source>Copy Page</source>
        <translation>Seite kopieren</translation>
    </message>
    <message>
        <source>Show in Browser</source>
        <translation>Im Browser zeigen</translation>
    </message>
    <message>
        <source>Accessible markup</source>
        <translation>Barrierefreies Markup</translation>
    </message>
    <message>
        <source>Page Options...</source>
        <translation>Seitenoptionen...</translation>
    </message>
    <message>
        <source>Copy Security Policy</source>
        <translation>Sicherheitsrichtlinie kopieren</translation>
    </message>
    <message>
        <source>Open HTML...</source>
        <translation>HTML öffnen...</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Font Size must be an integer!</source>
        <translation>Die Schriftgröße muss eine ganze Zahl sein!</translation>
    </message>
    <message>
        <source>save the page</source>
        <translation>die Seite zu speichern</translation>
    </message>
    <message>
        <source>Your settings could not be stored in &quot;%1&quot;:
%2
They apply until Velliton is closed.</source>
        <translation>Ihre Einstellungen konnten nicht in „%1“ gespeichert werden:
%2
Sie gelten, bis Velliton geschlossen wird.</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; is larger than the most Velliton reads (%2 MiB).
The default settings are used, and nothing will be written to that file until Velliton is closed.</source>
        <translation>Die Einstellungsdatei „%1“ ist größer, als Velliton liest (%2 MiB).
Es gelten die Standardeinstellungen, und bis Velliton geschlossen wird, wird nichts in diese Datei geschrieben.</translation>
    </message>
    <message>
        <source>Web-site not found:(</source>
        <translation>Website nicht gefunden :(</translation>
    </message>
    <message>
        <source>Velliton 1.0, the tab row writer.
Visit the web site:</source>
        <translation>Velliton 1.0 schreibt Tab-Zeilen.
Zur Website:</translation>
    </message>
    <message>
        <source>Saving writes the page anew and drops what was edited by hand: %1.</source>
        <translation>Beim Speichern wird die Seite neu geschrieben, und von Hand Bearbeitetes geht verloren: %1.</translation>
    </message>
    <message>
        <source>
Save all the same?</source>
        <translation>
Trotzdem speichern?</translation>
    </message>
    <message>
        <source>The page could not be saved:
%1</source>
        <translation>Die Seite konnte nicht gespeichert werden:
%1</translation>
    </message>
    <message>
        <source>The page could not be saved as &quot;%1&quot;:
%2</source>
        <translation>Die Seite konnte nicht als „%1“ gespeichert werden:
%2</translation>
    </message>
    <message>
        <source>Open Again</source>
        <translation>Erneut öffnen</translation>
    </message>
    <message>
        <source>No page could be opened from &quot;%1&quot;:
%2</source>
        <translation>Aus „%1“ konnte keine Seite geöffnet werden:
%2</translation>
    </message>
    <message>
        <source>Opening &quot;%1&quot; drops the changes made in this window that are not saved.
Open it all the same?</source>
        <translation>Beim Öffnen von „%1“ gehen die nicht gespeicherten Änderungen in diesem Fenster verloren.
Trotzdem öffnen?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds %2 pages of tabs; the first one was opened, and saving changes only that one.</source>
        <translation>„%1“ enthält %2 Tab-Seiten; die erste wurde geöffnet, und Speichern ändert nur diese.</translation>
    </message>
    <message>
        <source>open &quot;%1&quot;</source>
        <translation>„%1“ zu öffnen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer there; it was taken off the recent pages.</source>
        <translation>„%1“ ist nicht mehr vorhanden und wurde aus den zuletzt geöffneten Seiten entfernt.</translation>
    </message>
    <message>
        <source>the selected tab</source>
        <translation>des ausgewählten Tabs</translation>
    </message>
    <message>
        <source>the non-selected tabs</source>
        <translation>der anderen Tabs</translation>
    </message>
    <message>
        <source>The font name of %1 holds &quot;&lt;/style&quot;, which would end the page&apos;s stylesheet.</source>
        <translation>Der Schriftname %1 enthält „&lt;/style“, was das Stylesheet der Seite beenden würde.</translation>
    </message>
    <message>
        <source>The font size of %1 holds &quot;&lt;/style&quot;, which would end the page&apos;s stylesheet.</source>
        <translation>Die Schriftgröße %1 enthält „&lt;/style“, was das Stylesheet der Seite beenden würde.</translation>
    </message>
    <message>
        <source>Velliton could not open this page again, so it is not written:
%1</source>
        <translation>Velliton konnte diese Seite nicht wieder öffnen, daher wird sie nicht geschrieben:
%1</translation>
    </message>
    <message>
        <source>There was not enough memory to %1.
The window is as it was.</source>
        <translation>Es war nicht genug Speicher frei, um %1.
Das Fenster ist unverändert.</translation>
    </message>
    <message>
        <source>copy the page</source>
        <translation>die Seite zu kopieren</translation>
    </message>
    <message>
        <source>The page could not be written for the browser:
%1</source>
        <translation>Die Seite konnte nicht für den Browser geschrieben werden:
%1</translation>
    </message>
    <message>
        <source>The browser could not show the page:</source>
        <translation>Der Browser konnte die Seite nicht zeigen:</translation>
    </message>
    <message>
        <source>show the page in the browser</source>
        <translation>die Seite im Browser zu zeigen</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Selected tab</source>
        <translation>Ausgewählter Tab</translation>
    </message>
    <message>
        <source>Non-selected tab</source>
        <translation>Nicht ausgewählter Tab</translation>
    </message>
    <message>
        <source>Check Contrast</source>
        <translation>Kontrast prüfen</translation>
    </message>
    <message>
        <source>Right-click, Shift+F10 or F10 for more commands.</source>
        <translation>Rechtsklick, Umschalt+F10 oder F10 für weitere Befehle.</translation>
    </message>
    <message>
        <source>Saving drops what you wrote in the panels of these tabs: %1.
Their titles are no longer in the titles box.</source>
        <translation>Beim Speichern geht verloren, was Sie in die Bereiche dieser Tabs geschrieben haben: %1.
Ihre Titel stehen nicht mehr im Titelfeld.</translation>
    </message>
    <message>
        <source>Saving drops the script expressions written in the panels of these tabs: %1.
The accessible markup holds HTML only.</source>
        <translation>Beim Speichern gehen die Skriptausdrücke in den Bereichen dieser Tabs verloren: %1.
Das barrierefreie Markup kann nur HTML aufnehmen.</translation>
    </message>
    <message>
        <source>The accessible page cannot hold a panel&apos;s content, so nothing is written:
%1</source>
        <translation>Die barrierefreie Seite kann den Inhalt eines Bereichs nicht aufnehmen, daher wird nichts geschrieben:
%1</translation>
    </message>
    <message>
        <source>Selected tab: %1</source>
        <translation>Ausgewählter Tab: %1</translation>
    </message>
    <message>
        <source>Non-selected tab: %1</source>
        <translation>Nicht ausgewählter Tab: %1</translation>
    </message>
    <message>
        <source>Open with the Text as Written</source>
        <translation>Mit dem Text wie geschrieben öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changes that are not saved.
Save them before closing?</source>
        <translation>„%1“ hat Änderungen, die nicht gespeichert sind.
Vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>This window holds work that is not saved anywhere.
Save it before closing?</source>
        <translation>Dieses Fenster enthält Arbeit, die nirgends gespeichert ist.
Vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>Panel Content...</source>
        <translation>Bereichsinhalt...</translation>
    </message>
    <message>
        <source>Save HTML... (%1) asks for a file name; Save (%2) writes the opened page back.</source>
        <translation>HTML speichern... (%1) fragt nach einem Dateinamen; Speichern (%2) schreibt die geöffnete Seite zurück.</translation>
    </message>
</context>
</TS>
