<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>ContentWindow</name>
    <message>
        <source>Panel Content</source>
        <translation>Содержимое панелей</translation>
    </message>
    <message>
        <source>&amp;Tabs:</source>
        <translation>&amp;Вкладки:</translation>
    </message>
    <message>
        <source>The tabs of the titles box, in their order. Titles are edited there.</source>
        <translation>Вкладки из поля заголовков, по порядку. Заголовки редактируются там.</translation>
    </message>
    <message>
        <source>&amp;HTML view</source>
        <translation>Вид &amp;HTML</translation>
    </message>
    <message>
        <source>Shows this tab&apos;s content as HTML, to edit its markup.</source>
        <translation>Показывает содержимое этой вкладки как HTML, чтобы править разметку.</translation>
    </message>
    <message>
        <source>&amp;Convert to Rich Text</source>
        <translation>&amp;Преобразовать в форматированный текст</translation>
    </message>
    <message>
        <source>Reads this HTML into the rich editor, after telling what it cannot keep.</source>
        <translation>Читает этот HTML в редактор, сначала сообщив, что он не сможет сохранить.</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Содержимое</translation>
    </message>
    <message>
        <source>Content as HTML</source>
        <translation>Содержимое как HTML</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>Вкладки</translation>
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
        <translation>Контраст текста %1:1 (без оценки WCAG AA: размер шрифта не целое число).</translation>
    </message>
    <message>
        <source>Text contrast %1:1 meets WCAG AA for normal text (needs 4.5:1): browsers ignore the font size, so the tab shows in the page&apos;s own size.</source>
        <translation>Контраст текста %1:1 соответствует WCAG AA для обычного текста (нужно 4,5:1): браузеры не учитывают размер шрифта, поэтому вкладка показывается в размере самой страницы.</translation>
    </message>
    <message>
        <source>Text contrast %1:1 fails WCAG AA for normal text (needs 4.5:1): browsers ignore the font size, so the tab shows in the page&apos;s own size.</source>
        <translation>Контраст текста %1:1 не соответствует WCAG AA для обычного текста (нужно 4,5:1): браузеры не учитывают размер шрифта, поэтому вкладка показывается в размере самой страницы.</translation>
    </message>
    <message>
        <source>Text contrast %1:1 meets WCAG AA for %2 px text, which is large (needs 3:1).</source>
        <translation>Контраст текста %1:1 соответствует WCAG AA для текста %2 px, который считается крупным (нужно 3:1).</translation>
    </message>
    <message>
        <source>Text contrast %1:1 fails WCAG AA for %2 px text, which is large (needs 3:1).</source>
        <translation>Контраст текста %1:1 не соответствует WCAG AA для текста %2 px, который считается крупным (нужно 3:1).</translation>
    </message>
    <message>
        <source>Text contrast %1:1 meets WCAG AA for %2 px text (needs 4.5:1).</source>
        <translation>Контраст текста %1:1 соответствует WCAG AA для текста %2 px (нужно 4,5:1).</translation>
    </message>
    <message>
        <source>Text contrast %1:1 fails WCAG AA for %2 px text (needs 4.5:1).</source>
        <translation>Контраст текста %1:1 не соответствует WCAG AA для текста %2 px (нужно 4,5:1).</translation>
    </message>
    <message>
        <source>The tabs differ only in colour and their backgrounds are %1:1 apart, less than 3:1: make the selected tab bold or underlined.</source>
        <translation>Вкладки различаются только цветом, и контраст их фонов %1:1, меньше 3:1: сделайте выбранную вкладку полужирной или подчёркнутой.</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>PageOptionsDialog</name>
    <message>
        <source>Page Options</source>
        <translation>Параметры страницы</translation>
    </message>
    <message>
        <source>&amp;Markup:</source>
        <translation>&amp;Разметка:</translation>
    </message>
    <message>
        <source>The same choice as the menu&apos;s &quot;Accessible markup&quot; item.</source>
        <translation>То же, что пункт меню «Доступная разметка».</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Классическая</translation>
    </message>
    <message>
        <source>Accessible</source>
        <translation>Доступная</translation>
    </message>
    <message>
        <source>Choosing a &amp;tab:</source>
        <translation>Выбор &amp;вкладки:</translation>
    </message>
    <message>
        <source>What choosing a tab does to the browser&apos;s address. Leave it alone on a page whose own script uses the address&apos;s fragment.</source>
        <translation>Что выбор вкладки делает с адресом в браузере. Не меняйте это на странице, чей собственный скрипт использует фрагмент адреса.</translation>
    </message>
    <message>
        <source>Puts the panel&apos;s id in the address</source>
        <translation>Помещает id панели в адрес</translation>
    </message>
    <message>
        <source>Adds a history entry (Back returns)</source>
        <translation>Добавляет запись в историю (Назад возвращает)</translation>
    </message>
    <message>
        <source>Leaves the address alone</source>
        <translation>Не меняет адрес</translation>
    </message>
    <message>
        <source>&amp;Narrow screens:</source>
        <translation>&amp;Узкие экраны:</translation>
    </message>
    <message>
        <source>How a row of tabs too wide for the window fits. Vertical tabs do not use it.</source>
        <translation>Как помещается ряд вкладок, слишком широкий для окна. Вертикальные вкладки это не используют.</translation>
    </message>
    <message>
        <source>Wrap the row onto further lines</source>
        <translation>Переносить ряд на новые строки</translation>
    </message>
    <message>
        <source>Scroll the row sideways</source>
        <translation>Прокручивать ряд вбок</translation>
    </message>
    <message>
        <source>&amp;Orientation:</source>
        <translation>&amp;Ориентация:</translation>
    </message>
    <message>
        <source>Horizontal: a row above the panels</source>
        <translation>Горизонтальная: ряд над панелями</translation>
    </message>
    <message>
        <source>Vertical: a column beside them</source>
        <translation>Вертикальная: столбец рядом с ними</translation>
    </message>
    <message>
        <source>&amp;Id prefix:</source>
        <translation>&amp;Префикс id:</translation>
    </message>
    <message>
        <source>Text put before every panel&apos;s id, so two fragments on one page keep their links apart.</source>
        <translation>Текст перед id каждой панели, чтобы ссылки двух фрагментов на одной странице не смешивались.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>ASCII letters, digits, - and _ only.</source>
        <translation>Только латинские буквы ASCII, цифры, - и _.</translation>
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
        <translation>Выбранная</translation>
    </message>
    <message>
        <source>NonSelected</source>
        <translation>Другая</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Save HTML...</source>
        <translation>Сохранить...</translation>
    </message>
    <message>
        <source>SelectedTab</source>
        <translation>Выбранная вкладка</translation>
    </message>
    <message>
        <source>NonselectedTab</source>
        <translation>Другие вкладки</translation>
    </message>
    <message>
        <source>Tabs Titles:</source>
        <translation>Заголовки вкладок:</translation>
    </message>
</context>
<context>
    <name>TTabEditor</name>
    <message>
        <source>Background Tab Color:</source>
        <translation>Цвет фона:</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Шрифт:</translation>
    </message>
    <message>
        <source>Text Attributes</source>
        <translation>Атрибуты текста</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Полужирный</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Курсив</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Подчёркнутый</translation>
    </message>
    <message>
        <source>Font Size:</source>
        <translation>Размер шрифта:</translation>
    </message>
    <message>
        <source>Font Color:</source>
        <translation>Цвет шрифта:</translation>
    </message>
</context>
<context>
    <name>velliton::ColorBox</name>
    <message>
        <source>Custom...</source>
        <translation>Другой...</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Чёрный</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Бордовый</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Оливковый</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Тёмно-синий</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Фиолетовый</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Сине-зелёный</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Серый</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Серебряный</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Красный</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Лаймовый</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Жёлтый</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Синий</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Фуксия</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Голубой</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Белый</translation>
    </message>
    <message>
        <source>Money Green</source>
        <translation>Зелёный денежный</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Небесный</translation>
    </message>
    <message>
        <source>Cream</source>
        <translation>Кремовый</translation>
    </message>
    <message>
        <source>Medium Gray</source>
        <translation>Средне-серый</translation>
    </message>
    <message>
        <source>Active Border</source>
        <translation>Рамка активного окна</translation>
    </message>
    <message>
        <source>Active Caption</source>
        <translation>Активный заголовок</translation>
    </message>
    <message>
        <source>Application Workspace</source>
        <translation>Рабочая область</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Фон рабочего стола</translation>
    </message>
    <message>
        <source>Button Face</source>
        <translation>Поверхность кнопки</translation>
    </message>
    <message>
        <source>Button Highlight</source>
        <translation>Блик кнопки</translation>
    </message>
    <message>
        <source>Button Shadow</source>
        <translation>Тень кнопки</translation>
    </message>
    <message>
        <source>Button Text</source>
        <translation>Текст кнопки</translation>
    </message>
    <message>
        <source>Caption Text</source>
        <translation>Текст заголовка</translation>
    </message>
    <message>
        <source>Gradient Active Caption</source>
        <translation>Градиент активного заголовка</translation>
    </message>
    <message>
        <source>Gradient Inactive Caption</source>
        <translation>Градиент неактивного заголовка</translation>
    </message>
    <message>
        <source>Gray Text</source>
        <translation>Серый текст</translation>
    </message>
    <message>
        <source>Highlight Background</source>
        <translation>Фон выделения</translation>
    </message>
    <message>
        <source>Highlight Text</source>
        <translation>Выделенный текст</translation>
    </message>
    <message>
        <source>Hot Light</source>
        <translation>Подсветка при наведении</translation>
    </message>
    <message>
        <source>Inactive Border</source>
        <translation>Рамка неактивного окна</translation>
    </message>
    <message>
        <source>Inactive Caption</source>
        <translation>Неактивный заголовок</translation>
    </message>
    <message>
        <source>Inactive Caption Text</source>
        <translation>Текст неактивного заголовка</translation>
    </message>
    <message>
        <source>Info Background</source>
        <translation>Фон подсказки</translation>
    </message>
    <message>
        <source>Info Text</source>
        <translation>Текст подсказки</translation>
    </message>
    <message>
        <source>Menu Background</source>
        <translation>Фон меню</translation>
    </message>
    <message>
        <source>Menu Bar</source>
        <translation>Строка меню</translation>
    </message>
    <message>
        <source>Menu Highlight</source>
        <translation>Выделение в меню</translation>
    </message>
    <message>
        <source>Menu Text</source>
        <translation>Текст меню</translation>
    </message>
    <message>
        <source>Scroll Bar</source>
        <translation>Полоса прокрутки</translation>
    </message>
    <message>
        <source>3D Dark Shadow</source>
        <translation>Тёмная тень 3D</translation>
    </message>
    <message>
        <source>3D Light</source>
        <translation>Светлый край 3D</translation>
    </message>
    <message>
        <source>Window Background</source>
        <translation>Фон окна</translation>
    </message>
    <message>
        <source>Window Frame</source>
        <translation>Рамка окна</translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation>Текст окна</translation>
    </message>
</context>
<context>
    <name>velliton::ContentEdit</name>
    <message>
        <source>An image cannot be pasted: the page has no place for files. Use the Image button with the image&apos;s address instead.</source>
        <translation>Изображение нельзя вставить: на странице нет места для файлов. Используйте кнопку «Изображение» с адресом изображения.</translation>
    </message>
    <message>
        <source>This cannot be pasted:
%1</source>
        <translation>Это нельзя вставить:
%1</translation>
    </message>
    <message>
        <source>(decorative image)</source>
        <translation>(декоративное изображение)</translation>
    </message>
</context>
<context>
    <name>velliton::ContentWindow</name>
    <message>
        <source>the %1 attribute</source>
        <translation>атрибут %1</translation>
    </message>
    <message>
        <source>the address &quot;%1&quot;</source>
        <translation>адрес «%1»</translation>
    </message>
    <message>
        <source>comments</source>
        <translation>комментарии</translation>
    </message>
    <message>
        <source>Paragraph</source>
        <translation>Абзац</translation>
    </message>
    <message>
        <source>P</source>
        <translation>А</translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation>Заголовок 2</translation>
    </message>
    <message>
        <source>H2</source>
        <translation>З2</translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation>Заголовок 3</translation>
    </message>
    <message>
        <source>H3</source>
        <translation>З3</translation>
    </message>
    <message>
        <source>Heading 4</source>
        <translation>Заголовок 4</translation>
    </message>
    <message>
        <source>H4</source>
        <translation>З4</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Полужирный</translation>
    </message>
    <message>
        <source>B</source>
        <translation>Ж</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Курсив</translation>
    </message>
    <message>
        <source>I</source>
        <translation>К</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Подчёркнутый</translation>
    </message>
    <message>
        <source>U</source>
        <translation>Ч</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>Зачёркнутый</translation>
    </message>
    <message>
        <source>S</source>
        <translation>З</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Link...</source>
        <translation>Ссылка...</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Ссылка</translation>
    </message>
    <message>
        <source>Bulleted List</source>
        <translation>Маркированный список</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Список</translation>
    </message>
    <message>
        <source>Numbered List</source>
        <translation>Нумерованный список</translation>
    </message>
    <message>
        <source>1. List</source>
        <translation>1. Список</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>Цитата</translation>
    </message>
    <message>
        <source>Horizontal Rule</source>
        <translation>Горизонтальная линия</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>Image...</source>
        <translation>Изображение...</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Изображение</translation>
    </message>
    <message>
        <source>Insert Table...</source>
        <translation>Вставить таблицу...</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Таблица</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>Добавить строку</translation>
    </message>
    <message>
        <source>+Row</source>
        <translation>+Строка</translation>
    </message>
    <message>
        <source>Remove Row</source>
        <translation>Удалить строку</translation>
    </message>
    <message>
        <source>-Row</source>
        <translation>-Строка</translation>
    </message>
    <message>
        <source>Add Column</source>
        <translation>Добавить столбец</translation>
    </message>
    <message>
        <source>+Col</source>
        <translation>+Столбец</translation>
    </message>
    <message>
        <source>Remove Column</source>
        <translation>Удалить столбец</translation>
    </message>
    <message>
        <source>-Col</source>
        <translation>-Столбец</translation>
    </message>
    <message>
        <source>Header Row</source>
        <translation>Строка заголовка</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Paste as Plain Text</source>
        <translation>Вставить как простой текст</translation>
    </message>
    <message>
        <source>Plain Paste</source>
        <translation>Простой текст</translation>
    </message>
    <message>
        <source>Clear Formatting</source>
        <translation>Очистить форматирование</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Formatting</source>
        <translation>Форматирование</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Вставка</translation>
    </message>
    <message>
        <source>This tab&apos;s content is a script expression, which only the classic markup holds: it is shown as written and cannot be edited here.</source>
        <translation>Содержимое этой вкладки — выражение скрипта, которое может содержать только классическая разметка: оно показано как написано и не редактируется здесь.</translation>
    </message>
    <message>
        <source>The rich editor cannot read this HTML: %1</source>
        <translation>Редактор не может прочитать этот HTML: %1</translation>
    </message>
    <message>
        <source>The rich editor cannot keep %1. The HTML is kept exactly as written until you change it.</source>
        <translation>Редактор не может сохранить %1. HTML сохраняется в точности как написан, пока вы его не измените.</translation>
    </message>
    <message>
        <source>The rich editor cannot read this HTML:
%1</source>
        <translation>Редактор не может прочитать этот HTML:
%1</translation>
    </message>
    <message>
        <source>Converting this tab&apos;s content to rich text drops what the rich editor cannot keep:
%1
Convert it all the same?</source>
        <translation>При преобразовании содержимого этой вкладки в форматированный текст будет потеряно то, что редактор не может сохранить:
%1
Всё равно преобразовать?</translation>
    </message>
    <message>
        <source>Link &amp;address (empty: no link):</source>
        <translation>&amp;Адрес ссылки (пусто: без ссылки):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a link&apos;s address: a link takes http, https, mailto and tel addresses, relative addresses and # targets.</source>
        <translation>«%1» не может быть адресом ссылки: ссылка принимает адреса http, https, mailto и tel, относительные адреса и цели #.</translation>
    </message>
    <message>
        <source>&amp;Decorative (no alternative text)</source>
        <translation>&amp;Декоративное (без альтернативного текста)</translation>
    </message>
    <message>
        <source>Image &amp;address:</source>
        <translation>&amp;Адрес изображения:</translation>
    </message>
    <message>
        <source>&amp;Alternative text:</source>
        <translation>&amp;Альтернативный текст:</translation>
    </message>
    <message>
        <source>An image&apos;s address is an http or https address, or one relative to the page.</source>
        <translation>Адрес изображения — это адрес http или https либо адрес относительно страницы.</translation>
    </message>
    <message>
        <source>An image needs its alternative text, or is marked decorative.</source>
        <translation>Изображению нужен альтернативный текст, или оно отмечается как декоративное.</translation>
    </message>
    <message>
        <source>Insert Table</source>
        <translation>Вставить таблицу</translation>
    </message>
    <message>
        <source>&amp;Header row</source>
        <translation>Строка &amp;заголовка</translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation>&amp;Строки:</translation>
    </message>
    <message>
        <source>&amp;Columns:</source>
        <translation>&amp;Столбцы:</translation>
    </message>
</context>
<context>
    <name>velliton::TMain</name>
    <message>
        <source>Save HTML...</source>
        <translation>Сохранить HTML...</translation>
    </message>
    <message>
        <source>Copy Page</source>
        <translation>Копировать страницу</translation>
    </message>
    <message>
        <source>Show in Browser</source>
        <translation>Показать в браузере</translation>
    </message>
    <message>
        <source>Accessible markup</source>
        <translation>Доступная разметка</translation>
    </message>
    <message>
        <source>Page Options...</source>
        <translation>Параметры страницы...</translation>
    </message>
    <message>
        <source>Copy Security Policy</source>
        <translation>Копировать политику безопасности</translation>
    </message>
    <message>
        <source>Open HTML...</source>
        <translation>Открыть HTML...</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Открыть недавние</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить список</translation>
    </message>
    <message>
        <source>Font Size must be an integer!</source>
        <translation>Размер шрифта должен быть целым числом!</translation>
    </message>
    <message>
        <source>save the page</source>
        <translation>сохранить страницу</translation>
    </message>
    <message>
        <source>Your settings could not be stored in &quot;%1&quot;:
%2
They apply until Velliton is closed.</source>
        <translation>Не удалось сохранить настройки в «%1»:
%2
Они действуют до закрытия Velliton.</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; is larger than the most Velliton reads (%2 MiB).
The default settings are used, and nothing will be written to that file until Velliton is closed.</source>
        <translation>Файл настроек «%1» больше, чем читает Velliton (%2 МиБ).
Используются настройки по умолчанию, и до закрытия Velliton в этот файл ничего не будет записано.</translation>
    </message>
    <message>
        <source>Web-site not found:(</source>
        <translation>Сайт не найден :(</translation>
    </message>
    <message>
        <source>Velliton 1.0, the tab row writer.
Visit the web site:</source>
        <translation>Velliton 1.0, ряды вкладок.
Наш сайт:</translation>
    </message>
    <message>
        <source>Saving writes the page anew and drops what was edited by hand: %1.</source>
        <translation>При сохранении страница пишется заново, и правки, сделанные вручную, пропадут: %1.</translation>
    </message>
    <message>
        <source>
Save all the same?</source>
        <translation>
Всё равно сохранить?</translation>
    </message>
    <message>
        <source>The page could not be saved:
%1</source>
        <translation>Не удалось сохранить страницу:
%1</translation>
    </message>
    <message>
        <source>The page could not be saved as &quot;%1&quot;:
%2</source>
        <translation>Не удалось сохранить страницу как «%1»:
%2</translation>
    </message>
    <message>
        <source>Open Again</source>
        <translation>Открыть снова</translation>
    </message>
    <message>
        <source>No page could be opened from &quot;%1&quot;:
%2</source>
        <translation>Не удалось открыть страницу из «%1»:
%2</translation>
    </message>
    <message>
        <source>Opening &quot;%1&quot; drops the changes made in this window that are not saved.
Open it all the same?</source>
        <translation>При открытии «%1» несохранённые изменения в этом окне пропадут.
Всё равно открыть?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds %2 pages of tabs; the first one was opened, and saving changes only that one.</source>
        <translation>«%1» содержит страниц с вкладками: %2; открыта первая, и сохранение изменит только её.</translation>
    </message>
    <message>
        <source>open &quot;%1&quot;</source>
        <translation>открыть «%1»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer there; it was taken off the recent pages.</source>
        <translation>«%1» больше нет; файл убран из недавних страниц.</translation>
    </message>
    <message>
        <source>the selected tab</source>
        <translation>выбранной вкладки</translation>
    </message>
    <message>
        <source>the non-selected tabs</source>
        <translation>невыбранных вкладок</translation>
    </message>
    <message>
        <source>The font name of %1 holds &quot;&lt;/style&quot;, which would end the page&apos;s stylesheet.</source>
        <translation>Имя шрифта %1 содержит «&lt;/style», что завершило бы таблицу стилей страницы.</translation>
    </message>
    <message>
        <source>The font size of %1 holds &quot;&lt;/style&quot;, which would end the page&apos;s stylesheet.</source>
        <translation>Размер шрифта %1 содержит «&lt;/style», что завершило бы таблицу стилей страницы.</translation>
    </message>
    <message>
        <source>Velliton could not open this page again, so it is not written:
%1</source>
        <translation>Velliton не смог снова открыть эту страницу, поэтому она не записана:
%1</translation>
    </message>
    <message>
        <source>There was not enough memory to %1.
The window is as it was.</source>
        <translation>Не хватило памяти, чтобы %1.
Окно осталось как было.</translation>
    </message>
    <message>
        <source>copy the page</source>
        <translation>скопировать страницу</translation>
    </message>
    <message>
        <source>The page could not be written for the browser:
%1</source>
        <translation>Не удалось записать страницу для браузера:
%1</translation>
    </message>
    <message>
        <source>The browser could not show the page:</source>
        <translation>Браузер не смог показать страницу:</translation>
    </message>
    <message>
        <source>show the page in the browser</source>
        <translation>показать страницу в браузере</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Selected tab</source>
        <translation>Выбранная вкладка</translation>
    </message>
    <message>
        <source>Non-selected tab</source>
        <translation>Невыбранная вкладка</translation>
    </message>
    <message>
        <source>Check Contrast</source>
        <translation>Проверить контраст</translation>
    </message>
    <message>
        <source>Right-click, Shift+F10 or F10 for more commands.</source>
        <translation>Правая кнопка мыши, Shift+F10 или F10 — другие команды.</translation>
    </message>
    <message>
        <source>Saving drops what you wrote in the panels of these tabs: %1.
Their titles are no longer in the titles box.</source>
        <translation>При сохранении будет потеряно то, что вы написали в панелях этих вкладок: %1.
Их заголовков больше нет в поле заголовков.</translation>
    </message>
    <message>
        <source>Saving drops the script expressions written in the panels of these tabs: %1.
The accessible markup holds HTML only.</source>
        <translation>При сохранении будут потеряны выражения скрипта в панелях этих вкладок: %1.
Доступная разметка содержит только HTML.</translation>
    </message>
    <message>
        <source>The accessible page cannot hold a panel&apos;s content, so nothing is written:
%1</source>
        <translation>Доступная страница не может содержать содержимое панели, поэтому ничего не записано:
%1</translation>
    </message>
    <message>
        <source>Selected tab: %1</source>
        <translation>Выбранная вкладка: %1</translation>
    </message>
    <message>
        <source>Non-selected tab: %1</source>
        <translation>Невыбранная вкладка: %1</translation>
    </message>
    <message>
        <source>Open with the Text as Written</source>
        <translation>Открыть с текстом как написан</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changes that are not saved.
Save them before closing?</source>
        <translation>В «%1» есть несохранённые изменения.
Сохранить их перед закрытием?</translation>
    </message>
    <message>
        <source>This window holds work that is not saved anywhere.
Save it before closing?</source>
        <translation>В этом окне есть работа, которая нигде не сохранена.
Сохранить её перед закрытием?</translation>
    </message>
    <message>
        <source>Panel Content...</source>
        <translation>Содержимое панелей...</translation>
    </message>
    <message>
        <source>Save HTML... (%1) asks for a file name; Save (%2) writes the opened page back.</source>
        <translation>«Сохранить HTML...» (%1) спрашивает имя файла; «Сохранить» (%2) записывает открытую страницу обратно.</translation>
    </message>
</context>
</TS>
