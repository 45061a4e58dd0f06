<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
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
        <source>Save HTML... asks for a file name; Save (%1) writes the opened page back.</source>
        <translation>HTML speichern... fragt nach einem Dateinamen; Speichern (%1) schreibt die geöffnete Seite zurück.</translation>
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
</context>
</TS>
