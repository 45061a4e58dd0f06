#!/usr/bin/python3
"""Runs plans of user actions against accessible tab pages in headless
Chromium and prints, as JSON, what the browser shows after each step.

The probe only reports; the test that runs it decides what is right.

    accessible_probe.py PLAN.json

The plan: {"axe": path to axe.min.js, "pages": [{"file": ..., "script": bool,
"steps": [...]}]}. A page is loaded once, with its scripts running or, when
"script" is false, with script execution turned off in the browser. Steps:
  {"do": "state"}                          the state of every fragment
  {"do": "click", "fragment": f, "tab": n} a pointer click on a tab's middle
  {"do": "click", "selector": css}         the same on the first element matching
  {"do": "key", "key": name}               a key pressed on the focused element
  {"do": "axe"}                            axe-core's violations on the page
  {"do": "looks", "selector": css}         computed looks of matching elements
Every step but "axe" and "looks" reports the state after it, including the
global names that the page added to the window.
"""

import json
import pathlib
import sys

from headless import SETTLE, browser
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

KEYS = {"ArrowLeft": Keys.ARROW_LEFT, "ArrowRight": Keys.ARROW_RIGHT,
        "Home": Keys.HOME, "End": Keys.END, "Tab": Keys.TAB}

# Runs before the page's own script so that errors in it are kept, and notes
# the window's names, so that those the page adds can be told; chromedriver's
# own script runner leaves "ret_nodes" behind.
CATCH_ERRORS = """
window.__probeErrors = [];
window.__probeGlobals = Object.keys(window).concat(['ret_nodes']);
window.addEventListener('error', e => window.__probeErrors.push(String(e.message)));
"""

LOOK = """
const look = el => {
  const s = getComputedStyle(el);
  const r = el.getBoundingClientRect();
  return {background: s.backgroundColor, color: s.color, fontSize: s.fontSize,
          fontFamily: s.fontFamily, fontWeight: s.fontWeight, fontStyle: s.fontStyle,
          decoration: s.textDecorationLine, borderStyle: s.borderTopStyle,
          borderWidth: s.borderTopWidth, borderColor: s.borderTopColor,
          outlineStyle: s.outlineStyle, outlineWidth: s.outlineWidth,
          rect: [r.left, r.top, r.width, r.height]};
};
"""

# Fragments are the parents of the tab rows, in document order.
STATE = LOOK + """
const shown = el => el.checkVisibility();
const fragments = [...document.querySelectorAll('[role="tablist"]')].map(row => row.parentElement);
const where = el => {
  for (let f = 0; f < fragments.length; f++) {
    const tabs = [...fragments[f].querySelectorAll('[role="tab"]')];
    const panels = [...fragments[f].querySelectorAll('[role="tabpanel"]')];
    if (tabs.indexOf(el) >= 0) return {fragment: f, kind: 'tab', index: tabs.indexOf(el)};
    if (panels.indexOf(el) >= 0) return {fragment: f, kind: 'panel', index: panels.indexOf(el)};
  }
  return {fragment: -1, kind: el ? el.tagName : '', index: -1};
};
const ids = [...document.querySelectorAll('[id]')].map(el => el.id);
return {
  fragments: fragments.map(box => {
    const row = box.querySelector('[role="tablist"]');
    const tabs = [...box.querySelectorAll('[role="tab"]')];
    const panels = [...box.querySelectorAll('[role="tabpanel"]')];
    return {
      rowShown: shown(row),
      rowName: row.getAttribute('aria-label'),
      tabs: tabs.map((tab, n) => ({
        id: tab.id, text: tab.textContent, selected: tab.getAttribute('aria-selected'),
        tabIndex: tab.tabIndex, controlsPanel: !!tab.id && tab.getAttribute('aria-controls') === panels[n].id,
        look: look(tab)})),
      panels: panels.map((panel, n) => {
        const title = panel.previousElementSibling;
        return {
          id: panel.id, text: panel.textContent.trim(), shown: shown(panel),
          labelledByTab: !!panel.id && panel.getAttribute('aria-labelledby') === tabs[n].id,
          title: title && shown(title) ? {text: title.textContent,
                                          bottom: title.getBoundingClientRect().bottom,
                                          panelTop: panel.getBoundingClientRect().top} : null};
      }),
    };
  }),
  focus: where(document.activeElement),
  duplicateIds: ids.filter((id, i) => ids.indexOf(id) !== i),
  errors: window.__probeErrors ? window.__probeErrors.slice() : [],
  globals: window.__probeGlobals ? Object.keys(window).filter(name =>
      !name.startsWith('__probe') && window.__probeGlobals.indexOf(name) < 0) : [],
};
"""

LOOKS = LOOK + "return [...document.querySelectorAll(arguments[0])].map(look);"

RUN_AXE = """
const done = arguments[arguments.length - 1];
axe.run(document).then(r => done(r.violations.map(v => ({id: v.id,
    nodes: v.nodes.map(n => n.target.join(' '))}))), e => done([{id: 'axe failed', nodes: [String(e)]}]));
"""


def settle(driver):
    driver.execute_async_script(SETTLE)


def click(driver, step):
    if "selector" in step:
        find, args = "const el = document.querySelector(arguments[0]);", [step["selector"]]
    else:
        find = ("const box = [...document.querySelectorAll('[role=\"tablist\"]')][arguments[0]].parentElement;"
                "const el = box.querySelectorAll('[role=\"tab\"]')[arguments[1]];")
        args = [step["fragment"], step["tab"]]
    left, top, width, height = driver.execute_script(
        find + "const r = el.getBoundingClientRect(); return [r.left, r.top, r.width, r.height];", *args)
    actions = ActionBuilder(driver)
    actions.pointer_action.move_to_location(int(left + width / 2), int(top + height / 2))
    actions.pointer_action.click()
    actions.perform()
    settle(driver)


def run_step(driver, step, axe_source):
    kind = step["do"]
    if kind == "axe":
        driver.execute_script(axe_source)
        return {"violations": driver.execute_async_script(RUN_AXE)}
    if kind == "looks":
        return {"looks": driver.execute_script(LOOKS, step["selector"])}
    if kind == "click":
        click(driver, step)
    elif kind == "key":
        ActionChains(driver).send_keys(KEYS[step["key"]]).perform()
        settle(driver)
    elif kind != "state":
        raise ValueError("unknown step " + kind)
    return {"state": driver.execute_script(STATE)}


def run_page(driver, page, axe_source):
    driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": not page.get("script", True)})
    driver.get(pathlib.Path(page["file"]).resolve().as_uri())
    return {"file": page["file"], "steps": [run_step(driver, step, axe_source) for step in page["steps"]]}


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    plan = json.loads(pathlib.Path(sys.argv[1]).read_text(encoding="utf-8"))
    axe_source = pathlib.Path(plan["axe"]).read_text(encoding="utf-8") if plan.get("axe") else ""

    with browser(CATCH_ERRORS) as driver:
        results = [run_page(driver, page, axe_source) for page in plan["pages"]]
    json.dump({"pages": results}, sys.stdout, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
