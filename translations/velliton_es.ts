<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ContentWindow</name>
    <message>
        <source>Panel Content</source>
        <translation>Contenido de los paneles</translation>
    </message>
    <message>
        <source>&amp;Tabs:</source>
        <translation>&amp;Pestañas:</translation>
    </message>
    <message>
        <source>The tabs of the titles box, in their order. Titles are edited there.</source>
        <translation>Las pestañas del cuadro de títulos, en su orden. Los títulos se editan allí.</translation>
    </message>
    <message>
        <source>&amp;HTML view</source>
        <translation>Vista &amp;HTML</translation>
    </message>
    <message>
        <source>Shows this tab&apos;s content as HTML, to edit its markup.</source>
        <translation>Muestra el contenido de esta pestaña como HTML, para editar su marcado.</translation>
    </message>
    <message>
        <source>&amp;Convert to Rich Text</source>
        <translation>&amp;Convertir en texto enriquecido</translation>
    </message>
    <message>
        <source>Reads this HTML into the rich editor, after telling what it cannot keep.</source>
        <translation>Lee este HTML en el editor enriquecido, tras indicar lo que no puede conservar.</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Content as HTML</source>
        <translation>Contenido como HTML</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>Pestañas</translation>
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
        <translation>Contraste del texto %1:1 (sin veredicto WCAG AA: el tamaño de fuente no es un número entero).</translation>
    </message>
    <message>
        <source>Text contrast %1:1 meets WCAG AA for normal text (needs 4.5:1): browsers ignore the font size, so the tab shows in the page&apos;s own size.</source>
        <translation>Contraste del texto %1:1: cumple WCAG AA para texto normal (requiere 4,5:1): los navegadores ignoran el tamaño de fuente, así que la pestaña se muestra con el tamaño de la página.</translation>
    </message>
    <message>
        <source>Text contrast %1:1 fails WCAG AA for normal text (needs 4.5:1): browsers ignore the font size, so the tab shows in the page&apos;s own size.</source>
        <translation>Contraste del texto %1:1: no cumple WCAG AA para texto normal (requiere 4,5:1): los navegadores ignoran el tamaño de fuente, así que la pestaña se muestra con el tamaño de la página.</translation>
    </message>
    <message>
        <source>Text contrast %1:1 meets WCAG AA for %2 px text, which is large (needs 3:1).</source>
        <translation>Contraste del texto %1:1: cumple WCAG AA para texto de %2 px, que es grande (requiere 3:1).</translation>
    </message>
    <message>
        <source>Text contrast %1:1 fails WCAG AA for %2 px text, which is large (needs 3:1).</source>
        <translation>Contraste del texto %1:1: no cumple WCAG AA para texto de %2 px, que es grande (requiere 3:1).</translation>
    </message>
    <message>
        <source>Text contrast %1:1 meets WCAG AA for %2 px text (needs 4.5:1).</source>
        <translation>Contraste del texto %1:1: cumple WCAG AA para texto de %2 px (requiere 4,5:1).</translation>
    </message>
    <message>
        <source>Text contrast %1:1 fails WCAG AA for %2 px text (needs 4.5:1).</source>
        <translation>Contraste del texto %1:1: no cumple WCAG AA para texto de %2 px (requiere 4,5:1).</translation>
    </message>
    <message>
        <source>The tabs differ only in colour and their backgrounds are %1:1 apart, less than 3:1: make the selected tab bold or underlined.</source>
        <translation>Las pestañas solo se distinguen por el color y el contraste de sus fondos es %1:1, menos de 3:1: ponga la pestaña seleccionada en negrita o subrayada.</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>PageOptionsDialog</name>
    <message>
        <source>Page Options</source>
        <translation>Opciones de página</translation>
    </message>
    <message>
        <source>&amp;Markup:</source>
        <translation>&amp;Marcado:</translation>
    </message>
    <message>
        <source>The same choice as the menu&apos;s &quot;Accessible markup&quot; item.</source>
        <translation>La misma opción que el elemento «Marcado accesible» del menú.</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Clásico</translation>
    </message>
    <message>
        <source>Accessible</source>
        <translation>Accesible</translation>
    </message>
    <message>
        <source>Choosing a &amp;tab:</source>
        <translation>Al elegir una &amp;pestaña:</translation>
    </message>
    <message>
        <source>What choosing a tab does to the browser&apos;s address. Leave it alone on a page whose own script uses the address&apos;s fragment.</source>
        <translation>Lo que elegir una pestaña hace con la dirección del navegador. No lo cambie en una página cuyo propio script use el fragmento de la dirección.</translation>
    </message>
    <message>
        <source>Puts the panel&apos;s id in the address</source>
        <translation>Pone el id del panel en la dirección</translation>
    </message>
    <message>
        <source>Adds a history entry (Back returns)</source>
        <translation>Añade una entrada al historial (Atrás vuelve)</translation>
    </message>
    <message>
        <source>Leaves the address alone</source>
        <translation>Deja la dirección sin cambios</translation>
    </message>
    <message>
        <source>&amp;Narrow screens:</source>
        <translation>Pantallas &amp;estrechas:</translation>
    </message>
    <message>
        <source>How a row of tabs too wide for the window fits. Vertical tabs do not use it.</source>
        <translation>Cómo cabe una fila de pestañas demasiado ancha para la ventana. Las pestañas verticales no lo usan.</translation>
    </message>
    <message>
        <source>Wrap the row onto further lines</source>
        <translation>Partir la fila en más líneas</translation>
    </message>
    <message>
        <source>Scroll the row sideways</source>
        <translation>Desplazar la fila de lado</translation>
    </message>
    <message>
        <source>&amp;Orientation:</source>
        <translation>&amp;Orientación:</translation>
    </message>
    <message>
        <source>Horizontal: a row above the panels</source>
        <translation>Horizontal: una fila sobre los paneles</translation>
    </message>
    <message>
        <source>Vertical: a column beside them</source>
        <translation>Vertical: una columna al lado</translation>
    </message>
    <message>
        <source>&amp;Id prefix:</source>
        <translation>Prefijo de &amp;id:</translation>
    </message>
    <message>
        <source>Text put before every panel&apos;s id, so two fragments on one page keep their links apart.</source>
        <translation>Texto puesto antes del id de cada panel, para que dos fragmentos de una misma página mantengan sus enlaces separados.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>ASCII letters, digits, - and _ only.</source>
        <translation>Solo letras ASCII, dígitos, - y _.</translation>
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
        <translation>Seleccionada</translation>
    </message>
    <message>
        <source>NonSelected</source>
        <translation>Otra</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Save HTML...</source>
        <translation>Guardar...</translation>
    </message>
    <message>
        <source>SelectedTab</source>
        <translation>Pestaña seleccionada</translation>
    </message>
    <message>
        <source>NonselectedTab</source>
        <translation>Otras pestañas</translation>
    </message>
    <message>
        <source>Tabs Titles:</source>
        <translation>Títulos de las pestañas:</translation>
    </message>
</context>
<context>
    <name>TTabEditor</name>
    <message>
        <source>Background Tab Color:</source>
        <translation>Color de fondo:</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Fuente:</translation>
    </message>
    <message>
        <source>Text Attributes</source>
        <translation>Atributos del texto</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Cursiva</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Subrayado</translation>
    </message>
    <message>
        <source>Font Size:</source>
        <translation>Tamaño de fuente:</translation>
    </message>
    <message>
        <source>Font Color:</source>
        <translation>Color de fuente:</translation>
    </message>
</context>
<context>
    <name>velliton::ColorBox</name>
    <message>
        <source>Custom...</source>
        <translation>Personalizado...</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Granate</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliva</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Azul marino</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Púrpura</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Verde azulado</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Plata</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Lima</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fucsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cian</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanco</translation>
    </message>
    <message>
        <source>Money Green</source>
        <translation>Verde billete</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Azul cielo</translation>
    </message>
    <message>
        <source>Cream</source>
        <translation>Crema</translation>
    </message>
    <message>
        <source>Medium Gray</source>
        <translation>Gris medio</translation>
    </message>
    <message>
        <source>Active Border</source>
        <translation>Borde activo</translation>
    </message>
    <message>
        <source>Active Caption</source>
        <translation>Título activo</translation>
    </message>
    <message>
        <source>Application Workspace</source>
        <translation>Área de trabajo</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fondo del escritorio</translation>
    </message>
    <message>
        <source>Button Face</source>
        <translation>Cara de botón</translation>
    </message>
    <message>
        <source>Button Highlight</source>
        <translation>Brillo de botón</translation>
    </message>
    <message>
        <source>Button Shadow</source>
        <translation>Sombra de botón</translation>
    </message>
    <message>
        <source>Button Text</source>
        <translation>Texto de botón</translation>
    </message>
    <message>
        <source>Caption Text</source>
        <translation>Texto del título</translation>
    </message>
    <message>
        <source>Gradient Active Caption</source>
        <translation>Degradado de título activo</translation>
    </message>
    <message>
        <source>Gradient Inactive Caption</source>
        <translation>Degradado de título inactivo</translation>
    </message>
    <message>
        <source>Gray Text</source>
        <translation>Texto atenuado</translation>
    </message>
    <message>
        <source>Highlight Background</source>
        <translation>Fondo de selección</translation>
    </message>
    <message>
        <source>Highlight Text</source>
        <translation>Texto seleccionado</translation>
    </message>
    <message>
        <source>Hot Light</source>
        <translation>Elemento señalado</translation>
    </message>
    <message>
        <source>Inactive Border</source>
        <translation>Borde inactivo</translation>
    </message>
    <message>
        <source>Inactive Caption</source>
        <translation>Título inactivo</translation>
    </message>
    <message>
        <source>Inactive Caption Text</source>
        <translation>Texto de título inactivo</translation>
    </message>
    <message>
        <source>Info Background</source>
        <translation>Fondo de información</translation>
    </message>
    <message>
        <source>Info Text</source>
        <translation>Texto de información</translation>
    </message>
    <message>
        <source>Menu Background</source>
        <translation>Fondo de menú</translation>
    </message>
    <message>
        <source>Menu Bar</source>
        <translation>Barra de menús</translation>
    </message>
    <message>
        <source>Menu Highlight</source>
        <translation>Resalte de menú</translation>
    </message>
    <message>
        <source>Menu Text</source>
        <translation>Texto de menú</translation>
    </message>
    <message>
        <source>Scroll Bar</source>
        <translation>Barra de desplazamiento</translation>
    </message>
    <message>
        <source>3D Dark Shadow</source>
        <translation>Sombra oscura 3D</translation>
    </message>
    <message>
        <source>3D Light</source>
        <translation>Luz 3D</translation>
    </message>
    <message>
        <source>Window Background</source>
        <translation>Fondo de ventana</translation>
    </message>
    <message>
        <source>Window Frame</source>
        <translation>Marco de ventana</translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation>Texto de ventana</translation>
    </message>
</context>
<context>
    <name>velliton::ContentEdit</name>
    <message>
        <source>An image cannot be pasted: the page has no place for files. Use the Image button with the image&apos;s address instead.</source>
        <translation>No se puede pegar una imagen: la página no tiene sitio para archivos. Use el botón Imagen con la dirección de la imagen.</translation>
    </message>
    <message>
        <source>This cannot be pasted:
%1</source>
        <translation>Esto no se puede pegar:
%1</translation>
    </message>
    <message>
        <source>(decorative image)</source>
        <translation>(imagen decorativa)</translation>
    </message>
</context>
<context>
    <name>velliton::ContentWindow</name>
    <message>
        <source>the %1 attribute</source>
        <translation>el atributo %1</translation>
    </message>
    <message>
        <source>the address &quot;%1&quot;</source>
        <translation>la dirección «%1»</translation>
    </message>
    <message>
        <source>comments</source>
        <translation>los comentarios</translation>
    </message>
    <message>
        <source>Paragraph</source>
        <translation>Párrafo</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation>Encabezado 2</translation>
    </message>
    <message>
        <source>H2</source>
        <translation>E2</translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation>Encabezado 3</translation>
    </message>
    <message>
        <source>H3</source>
        <translation>E3</translation>
    </message>
    <message>
        <source>Heading 4</source>
        <translation>Encabezado 4</translation>
    </message>
    <message>
        <source>H4</source>
        <translation>E4</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>B</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Cursiva</translation>
    </message>
    <message>
        <source>I</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Subrayado</translation>
    </message>
    <message>
        <source>U</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>Tachado</translation>
    </message>
    <message>
        <source>S</source>
        <translation>T</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Link...</source>
        <translation>Enlace...</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Enlace</translation>
    </message>
    <message>
        <source>Bulleted List</source>
        <translation>Lista con viñetas</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>Numbered List</source>
        <translation>Lista numerada</translation>
    </message>
    <message>
        <source>1. List</source>
        <translation>1. Lista</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>Cita</translation>
    </message>
    <message>
        <source>Horizontal Rule</source>
        <translation>Línea horizontal</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Image...</source>
        <translation>Imagen...</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Insert Table...</source>
        <translation>Insertar tabla...</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>Añadir fila</translation>
    </message>
    <message>
        <source>+Row</source>
        <translation>+Fila</translation>
    </message>
    <message>
        <source>Remove Row</source>
        <translation>Quitar fila</translation>
    </message>
    <message>
        <source>-Row</source>
        <translation>-Fila</translation>
    </message>
    <message>
        <source>Add Column</source>
        <translation>Añadir columna</translation>
    </message>
    <message>
        <source>+Col</source>
        <translation>+Col</translation>
    </message>
    <message>
        <source>Remove Column</source>
        <translation>Quitar columna</translation>
    </message>
    <message>
        <source>-Col</source>
        <translation>-Col</translation>
    </message>
    <message>
        <source>Header Row</source>
        <translation>Fila de encabezado</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Encabezado</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Paste as Plain Text</source>
        <translation>Pegar como texto sin formato</translation>
    </message>
    <message>
        <source>Plain Paste</source>
        <translation>Sin formato</translation>
    </message>
    <message>
        <source>Clear Formatting</source>
        <translation>Borrar formato</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Formatting</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insertar</translation>
    </message>
    <message>
        <source>This tab&apos;s content is a script expression, which only the classic markup holds: it is shown as written and cannot be edited here.</source>
        <translation>El contenido de esta pestaña es una expresión de script, que solo admite el marcado clásico: se muestra tal como está escrito y no se puede editar aquí.</translation>
    </message>
    <message>
        <source>The rich editor cannot read this HTML: %1</source>
        <translation>El editor enriquecido no puede leer este HTML: %1</translation>
    </message>
    <message>
        <source>The rich editor cannot keep %1. The HTML is kept exactly as written until you change it.</source>
        <translation>El editor enriquecido no puede conservar %1. El HTML se conserva tal como está escrito hasta que lo cambie.</translation>
    </message>
    <message>
        <source>The rich editor cannot read this HTML:
%1</source>
        <translation>El editor enriquecido no puede leer este HTML:
%1</translation>
    </message>
    <message>
        <source>Converting this tab&apos;s content to rich text drops what the rich editor cannot keep:
%1
Convert it all the same?</source>
        <translation>Convertir el contenido de esta pestaña en texto enriquecido elimina lo que el editor enriquecido no puede conservar:
%1
¿Convertir de todos modos?</translation>
    </message>
    <message>
        <source>Link &amp;address (empty: no link):</source>
        <translation>&amp;Dirección del enlace (vacía: sin enlace):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a link&apos;s address: a link takes http, https, mailto and tel addresses, relative addresses and # targets.</source>
        <translation>«%1» no puede ser la dirección de un enlace: un enlace admite direcciones http, https, mailto y tel, direcciones relativas y destinos #.</translation>
    </message>
    <message>
        <source>&amp;Decorative (no alternative text)</source>
        <translation>&amp;Decorativa (sin texto alternativo)</translation>
    </message>
    <message>
        <source>Image &amp;address:</source>
        <translation>&amp;Dirección de la imagen:</translation>
    </message>
    <message>
        <source>&amp;Alternative text:</source>
        <translation>&amp;Texto alternativo:</translation>
    </message>
    <message>
        <source>An image&apos;s address is an http or https address, or one relative to the page.</source>
        <translation>La dirección de una imagen es una dirección http o https, o una relativa a la página.</translation>
    </message>
    <message>
        <source>An image needs its alternative text, or is marked decorative.</source>
        <translation>Una imagen necesita su texto alternativo, o se marca como decorativa.</translation>
    </message>
    <message>
        <source>Insert Table</source>
        <translation>Insertar tabla</translation>
    </message>
    <message>
        <source>&amp;Header row</source>
        <translation>Fila de &amp;encabezado</translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation>&amp;Filas:</translation>
    </message>
    <message>
        <source>&amp;Columns:</source>
        <translation>&amp;Columnas:</translation>
    </message>
</context>
<context>
    <name>velliton::TMain</name>
    <message>
        <source>Save HTML...</source>
        <translation>Guardar HTML...</translation>
    </message>
    <message>
        <source>Copy Page</source>
        <translation>Copiar la página</translation>
    </message>
    <message>
        <source>Show in Browser</source>
        <translation>Mostrar en el navegador</translation>
    </message>
    <message>
        <source>Accessible markup</source>
        <translation>Marcado accesible</translation>
    </message>
    <message>
        <source>Page Options...</source>
        <translation>Opciones de página...</translation>
    </message>
    <message>
        <source>Copy Security Policy</source>
        <translation>Copiar la política de seguridad</translation>
    </message>
    <message>
        <source>Open HTML...</source>
        <translation>Abrir HTML...</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Abrir reciente</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vaciar la lista</translation>
    </message>
    <message>
        <source>Font Size must be an integer!</source>
        <translation>¡El tamaño de fuente debe ser un número entero!</translation>
    </message>
    <message>
        <source>save the page</source>
        <translation>guardar la página</translation>
    </message>
    <message>
        <source>Your settings could not be stored in &quot;%1&quot;:
%2
They apply until Velliton is closed.</source>
        <translation>No se pudo guardar la configuración en «%1»:
%2
Se aplica hasta que se cierre Velliton.</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; is larger than the most Velliton reads (%2 MiB).
The default settings are used, and nothing will be written to that file until Velliton is closed.</source>
        <translation>El archivo de configuración «%1» supera el tamaño que lee Velliton (%2 MiB).
Se usa la configuración predeterminada y no se escribirá nada en ese archivo hasta que se cierre Velliton.</translation>
    </message>
    <message>
        <source>Web-site not found:(</source>
        <translation>Sitio web no encontrado :(</translation>
    </message>
    <message>
        <source>Velliton 1.0, the tab row writer.
Visit the web site:</source>
        <translation>Velliton 1.0, filas de pestañas.
Sitio web:</translation>
    </message>
    <message>
        <source>Saving writes the page anew and drops what was edited by hand: %1.</source>
        <translation>Al guardar se escribe la página de nuevo y se pierde lo editado a mano: %1.</translation>
    </message>
    <message>
        <source>
Save all the same?</source>
        <translation>
¿Guardar de todos modos?</translation>
    </message>
    <message>
        <source>The page could not be saved:
%1</source>
        <translation>No se pudo guardar la página:
%1</translation>
    </message>
    <message>
        <source>The page could not be saved as &quot;%1&quot;:
%2</source>
        <translation>No se pudo guardar la página como «%1»:
%2</translation>
    </message>
    <message>
        <source>Open Again</source>
        <translation>Volver a abrir</translation>
    </message>
    <message>
        <source>No page could be opened from &quot;%1&quot;:
%2</source>
        <translation>No se pudo abrir ninguna página de «%1»:
%2</translation>
    </message>
    <message>
        <source>Opening &quot;%1&quot; drops the changes made in this window that are not saved.
Open it all the same?</source>
        <translation>Abrir «%1» descarta los cambios de esta ventana que no se han guardado.
¿Abrirlo de todos modos?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds %2 pages of tabs; the first one was opened, and saving changes only that one.</source>
        <translation>«%1» contiene %2 páginas de pestañas; se abrió la primera, y al guardar solo cambia esa.</translation>
    </message>
    <message>
        <source>open &quot;%1&quot;</source>
        <translation>abrir «%1»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer there; it was taken off the recent pages.</source>
        <translation>«%1» ya no existe; se quitó de las páginas recientes.</translation>
    </message>
    <message>
        <source>the selected tab</source>
        <translation>de la pestaña seleccionada</translation>
    </message>
    <message>
        <source>the non-selected tabs</source>
        <translation>de las pestañas no seleccionadas</translation>
    </message>
    <message>
        <source>The font name of %1 holds &quot;&lt;/style&quot;, which would end the page&apos;s stylesheet.</source>
        <translation>El nombre de fuente %1 contiene «&lt;/style», que terminaría la hoja de estilos de la página.</translation>
    </message>
    <message>
        <source>The font size of %1 holds &quot;&lt;/style&quot;, which would end the page&apos;s stylesheet.</source>
        <translation>El tamaño de fuente %1 contiene «&lt;/style», que terminaría la hoja de estilos de la página.</translation>
    </message>
    <message>
        <source>Velliton could not open this page again, so it is not written:
%1</source>
        <translation>Velliton no pudo volver a abrir esta página, así que no se escribe:
%1</translation>
    </message>
    <message>
        <source>There was not enough memory to %1.
The window is as it was.</source>
        <translation>No hubo memoria suficiente para %1.
La ventana sigue como estaba.</translation>
    </message>
    <message>
        <source>copy the page</source>
        <translation>copiar la página</translation>
    </message>
    <message>
        <source>The page could not be written for the browser:
%1</source>
        <translation>No se pudo escribir la página para el navegador:
%1</translation>
    </message>
    <message>
        <source>The browser could not show the page:</source>
        <translation>El navegador no pudo mostrar la página:</translation>
    </message>
    <message>
        <source>show the page in the browser</source>
        <translation>mostrar la página en el navegador</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Selected tab</source>
        <translation>Pestaña seleccionada</translation>
    </message>
    <message>
        <source>Non-selected tab</source>
        <translation>Pestaña no seleccionada</translation>
    </message>
    <message>
        <source>Check Contrast</source>
        <translation>Comprobar contraste</translation>
    </message>
    <message>
        <source>Right-click, Shift+F10 or F10 for more commands.</source>
        <translation>Clic derecho, Mayús+F10 o F10 para más órdenes.</translation>
    </message>
    <message>
        <source>Saving drops what you wrote in the panels of these tabs: %1.
Their titles are no longer in the titles box.</source>
        <translation>Al guardar se pierde lo que escribió en los paneles de estas pestañas: %1.
Sus títulos ya no están en el cuadro de títulos.</translation>
    </message>
    <message>
        <source>Saving drops the script expressions written in the panels of these tabs: %1.
The accessible markup holds HTML only.</source>
        <translation>Al guardar se pierden las expresiones de script escritas en los paneles de estas pestañas: %1.
El marcado accesible solo admite HTML.</translation>
    </message>
    <message>
        <source>The accessible page cannot hold a panel&apos;s content, so nothing is written:
%1</source>
        <translation>La página accesible no puede contener el contenido de un panel, así que no se escribe nada:
%1</translation>
    </message>
    <message>
        <source>Selected tab: %1</source>
        <translation>Pestaña seleccionada: %1</translation>
    </message>
    <message>
        <source>Non-selected tab: %1</source>
        <translation>Pestaña no seleccionada: %1</translation>
    </message>
    <message>
        <source>Open with the Text as Written</source>
        <translation>Abrir con el texto tal como está escrito</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changes that are not saved.
Save them before closing?</source>
        <translation>«%1» tiene cambios sin guardar.
¿Guardarlos antes de cerrar?</translation>
    </message>
    <message>
        <source>This window holds work that is not saved anywhere.
Save it before closing?</source>
        <translation>Esta ventana contiene trabajo que no está guardado en ningún sitio.
¿Guardarlo antes de cerrar?</translation>
    </message>
    <message>
        <source>Panel Content...</source>
        <translation>Contenido de los paneles...</translation>
    </message>
    <message>
        <source>Save HTML... (%1) asks for a file name; Save (%2) writes the opened page back.</source>
        <translation>Guardar HTML... (%1) pide un nombre de archivo; Guardar (%2) vuelve a escribir la página abierta.</translation>
    </message>
</context>
</TS>
