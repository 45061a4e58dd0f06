(function () {
  'use strict';
  var script = document.currentScript;
  var box = script && script.parentNode;
  if (!box || !box.firstElementChild) return;
  var row = box.firstElementChild;
  var tabs = [], panels = [], i;
  for (i = 0; i < row.children.length; i++)
    if (row.children[i].getAttribute('role') === 'tab') tabs.push(row.children[i]);
  for (i = 1; i < box.children.length; i++)
    if (box.children[i].getAttribute('role') === 'tabpanel') panels.push(box.children[i]);
  if (!tabs.length || tabs.length !== panels.length) return;
  var mode = box.getAttribute('data-history') || 'replace';
  var vertical = row.getAttribute('aria-orientation') === 'vertical';
  var untilFound = 'onbeforematch' in box;

  // An id an earlier element already has (the fragment pasted twice) takes
  // the first free -2, -3, so a link reaches the first copy.
  function freeId(id, element) {
    var name = id, k = 1, other;
    while ((other = document.getElementById(name)) && other !== element) name = id + '-' + ++k;
    return name;
  }
  for (i = 0; i < tabs.length; i++) {
    panels[i].id = freeId(panels[i].id || 'tab', panels[i]);
    tabs[i].id = freeId(panels[i].id + '--tab', tabs[i]);
    tabs[i].setAttribute('aria-controls', panels[i].id);
    panels[i].setAttribute('aria-labelledby', tabs[i].id);
  }

  function indexOf(list, node) {
    for (var j = 0; j < list.length; j++)
      if (list[j].contains(node)) return j;
    return -1;
  }
  function linked() {
    var id;
    try {
      id = decodeURIComponent(location.hash.slice(1));
    } catch (error) {
      return -1;
    }
    return id ? indexOf(panels, document.getElementById(id)) : -1;
  }
  function select(n) {
    for (var j = 0; j < tabs.length; j++) {
      tabs[j].setAttribute('aria-selected', j === n ? 'true' : 'false');
      tabs[j].tabIndex = j === n ? 0 : -1;
      // An "until-found" panel keeps its box, and with it a place in the Tab
      // order and in the accessibility tree.
      panels[j].tabIndex = j === n ? 0 : -1;
      if (j === n) {
        panels[j].removeAttribute('hidden');
        panels[j].removeAttribute('aria-hidden');
      } else if (untilFound) {
        panels[j].setAttribute('hidden', 'until-found');
        panels[j].setAttribute('aria-hidden', 'true');
      } else {
        panels[j].hidden = true;
      }
    }
  }
  // Chosen by the user: the page stays where it is, a row that scrolls
  // sideways brings the tab into its view, and the address names the panel.
  function choose(n, push) {
    select(n);
    tabs[n].focus({preventScroll: true});
    var tab = tabs[n].getBoundingClientRect(), view = row.getBoundingClientRect();
    if (tab.left < view.left) row.scrollLeft -= view.left - tab.left;
    else if (tab.right > view.right) row.scrollLeft += tab.right - view.right;
    var url = '#' + panels[n].id;
    if (mode === 'none' || location.hash === url) return;
    if (push && mode === 'push') history.pushState(null, '', url);
    else history.replaceState(history.state, '', url);
  }
  // Each tab gets the room of its larger state, so that choosing one in
  // bold or in a larger font moves no other.
  function fit() {
    var was = [], sizes = [], j, k, r;
    for (j = 0; j < tabs.length; j++) {
      was.push(tabs[j].getAttribute('aria-selected'));
      tabs[j].style.removeProperty('--tabs-width');
      tabs[j].style.removeProperty('--tabs-height');
      tabs[j].style.flex = 'none';
      tabs[j].style.alignSelf = 'flex-start';
      sizes.push([0, 0]);
    }
    for (k = 0; k < 2; k++) {
      for (j = 0; j < tabs.length; j++) tabs[j].setAttribute('aria-selected', k ? 'true' : 'false');
      for (j = 0; j < tabs.length; j++) {
        r = tabs[j].getBoundingClientRect();
        sizes[j] = [Math.max(sizes[j][0], Math.ceil(r.width)), Math.max(sizes[j][1], Math.ceil(r.height))];
      }
    }
    for (j = 0; j < tabs.length; j++) {
      tabs[j].setAttribute('aria-selected', was[j]);
      tabs[j].style.flex = tabs[j].style.alignSelf = '';
      if (!sizes[j][0]) continue;
      tabs[j].style.setProperty('--tabs-width', sizes[j][0] + 'px');
      tabs[j].style.setProperty('--tabs-height', sizes[j][1] + 'px');
    }
  }

  row.addEventListener('click', function (event) {
    var n = indexOf(tabs, event.target);
    if (n >= 0) choose(n, true);
  });
  row.addEventListener('keydown', function (event) {
    var n = indexOf(tabs, event.target), last = tabs.length - 1, key = event.key;
    if (n < 0 || event.altKey || event.ctrlKey || event.metaKey) return;
    // A right-to-left row runs from the right: Left moves on.
    if (getComputedStyle(row).direction === 'rtl')
      key = key === 'ArrowLeft' ? 'ArrowRight' : key === 'ArrowRight' ? 'ArrowLeft' : key;
    if (key === 'ArrowLeft' || (vertical && key === 'ArrowUp')) n = n === 0 ? last : n - 1;
    else if (key === 'ArrowRight' || (vertical && key === 'ArrowDown')) n = n === last ? 0 : n + 1;
    else if (key === 'Home') n = 0;
    else if (key === 'End') n = last;
    else return;
    event.preventDefault();
    choose(n, false);
  });
  // Find in page is about to show text of a hidden panel: select its tab.
  box.addEventListener('beforematch', function (event) {
    var n = indexOf(panels, event.target);
    if (n >= 0) select(n);
  });
  // Back, Forward or a link to a panel; back to no fragment at all is back
  // to the tab shown at load.
  window.addEventListener('hashchange', function () {
    var n = linked();
    if (n >= 0) {
      select(n);
      row.scrollIntoView({block: 'nearest'});
    } else if (!location.hash && mode !== 'none') {
      select(start);
    }
  });

  var start = linked();
  box.className += ' tabs-on';
  select(Math.max(start, 0));
  fit();
  if (document.fonts) document.fonts.ready.then(fit);
  // The browser scrolls to a linked panel itself; the margin keeps the tab
  // row above the panel in view as it does.
  var lift = Math.max(0, panels[Math.max(start, 0)].getBoundingClientRect().top - row.getBoundingClientRect().top);
  for (i = 0; i < panels.length; i++) panels[i].style.scrollMarginTop = lift + 'px';
  if (start >= 0) row.scrollIntoView();
  start = Math.max(start, 0);
})();
