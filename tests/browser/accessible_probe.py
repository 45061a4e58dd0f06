#!/usr/bin/python3
"""Runs plans of user actions against accessible tab pages in headless
Chromium and prints, as JSON, what the browser shows after each step.

The probe only reports; the test that runs it decides what is right.

    accessible_probe.py PLAN.json

The plan: {"axe": path to axe.min.js, "pages": [{"file": ..., "script": bool,
"steps": [...]}]}. A page is loaded once, with its scripts running or, when
"script" is false, with script execution turned off in the browser. A page
may also give "hash" (added to its address), "viewport" ([width, height]),
"untilFound": false (the browser then lacks hidden="until-found"), and "csp"
(the page is served from 127.0.0.1 with that Content-Security-Policy header).
Steps:
  {"do": "state"}                          the state of every fragment
  {"do": "click", "fragment": f, "tab": n} a pointer click on a tab's middle
  {"do": "click", "selector": css}         the same on the first element matching
  {"do": "key", "key": name}               a key pressed on the focused element
  {"do": "axe"}                            axe-core's violations on the page
  {"do": "looks", "selector": css}         computed looks of matching elements
  {"do": "scroll", "y": n}                 the page scrolled to y
  {"do": "hash", "hash": "#id"}            the address's fragment set, as a link does
  {"do": "back"}                           the browser's Back
  {"do": "media", "media": "print"}        the page shown for print ("screen" again)
  {"do": "viewport", "width": w, "height": h}
  {"do": "beforematch", "fragment": f, "panel": n}  find in page about to show it
  {"do": "hashes"}                         SHA-256 of each fragment's style and script text
  {"do": "exposed"}                        the names of the tab panels in the accessibility tree
Every step but "axe", "looks", "hashes" and "exposed" reports the state after it, including the
global names that the page added to the window.
"""

import base64
import contextlib
import functools
import hashlib
import http.server
import json
import pathlib
import sys
import threading

from headless import SETTLE, browser
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

KEYS = {"ArrowLeft": Keys.ARROW_LEFT, "ArrowRight": Keys.ARROW_RIGHT, "ArrowUp": Keys.ARROW_UP, "ArrowDown": Keys.ARROW_DOWN,
        "Home": Keys.HOME, "End": Keys.END, "Tab": Keys.TAB}

# Runs before the page's own script so that errors in it are kept, and notes
# the window's names, so that those the page adds can be told; chromedriver's
# own script runner leaves "ret_nodes" behind.
CATCH_ERRORS = """
window.__probeErrors = [];
window.__probeGlobals = Object.keys(window).concat(['ret_nodes']);
window.addEventListener('error', e => window.__probeErrors.push(String(e.message)));
document.addEventListener('securitypolicyviolation',
    e => window.__probeErrors.push('refused by ' + e.violatedDirective));
"""

# A browser without hidden="until-found", as the page's script tells it.
NO_UNTIL_FOUND = "delete HTMLElement.prototype.onbeforematch;"

LOOK = """
const look = el => {
  const s = getComputedStyle(el);
  const r = el.getBoundingClientRect();
  return {background: s.backgroundColor, color: s.color, fontSize: s.fontSize,
          fontFamily: s.fontFamily, fontWeight: s.fontWeight, fontStyle: s.fontStyle,
          decoration: s.textDecorationLine, borderStyle: s.borderTopStyle,
          borderWidth: s.borderTopWidth, borderColor: s.borderTopColor,
          outlineStyle: s.outlineStyle, outlineWidth: s.outlineWidth,
          rect: [r.left, r.top, r.width, r.height], offsetLeft: el.offsetLeft};
};
"""

# Fragments are the parents of the tab rows, in document order.
STATE = LOOK + """
const shown = el => el.checkVisibility() && getComputedStyle(el).contentVisibility !== 'hidden';
const rect = el => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
// How far the panel's text keeps from the inside of its border, on its nearest side.
const inset = panel => {
  const range = document.createRange();
  range.selectNodeContents(panel);
  const t = range.getBoundingClientRect(), p = panel.getBoundingClientRect(), s = getComputedStyle(panel);
  return Math.min(t.left - p.left - parseFloat(s.borderLeftWidth), p.right - parseFloat(s.borderRightWidth) - t.right,
                  t.top - p.top - parseFloat(s.borderTopWidth), p.bottom - parseFloat(s.borderBottomWidth) - t.bottom);
};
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
      rowOrientation: row.getAttribute('aria-orientation'),
      row: rect(row), rowScrollWidth: row.scrollWidth, rowClientWidth: row.clientWidth,
      rowClientBottom: row.getBoundingClientRect().top + row.clientTop + row.clientHeight,
      tabs: tabs.map((tab, n) => ({
        id: tab.id, text: tab.textContent, selected: tab.getAttribute('aria-selected'),
        tabIndex: tab.tabIndex, controlsPanel: !!tab.id && tab.getAttribute('aria-controls') === panels[n].id,
        look: look(tab)})),
      panels: panels.map((panel, n) => {
        const title = panel.previousElementSibling;
        return {
          id: panel.id, text: panel.textContent.trim(), html: panel.innerHTML, shown: shown(panel),
          hidden: panel.getAttribute('hidden'), rect: rect(panel), inset: shown(panel) ? inset(panel) : null,
          labelledByTab: !!panel.id && panel.getAttribute('aria-labelledby') === tabs[n].id,
          title: title && shown(title) ? {text: title.textContent,
                                          bottom: title.getBoundingClientRect().bottom,
                                          panelTop: panel.getBoundingClientRect().top} : null};
      }),
    };
  }),
  focus: where(document.activeElement),
  hash: location.hash, historyLength: history.length, scroll: [scrollX, scrollY],
  viewport: [innerWidth, innerHeight], pageWidth: document.documentElement.scrollWidth,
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


# Waits for the event a navigation in the document ends with, or a second.
NAVIGATE = """
const done = arguments[arguments.length - 1];
let finished = false;
const finish = () => { if (!finished) { finished = true; setTimeout(() => requestAnimationFrame(() => done()), 0); } };
window.addEventListener('hashchange', finish, {once: true});
window.addEventListener('popstate', () => setTimeout(finish, 100), {once: true});
setTimeout(finish, 1000);
if (arguments[0] === null) history.back(); else location.hash = arguments[0];
"""

BEFOREMATCH = """
const box = [...document.querySelectorAll('[role="tablist"]')][arguments[0]].parentElement;
box.querySelectorAll('[role="tabpanel"]')[arguments[1]].dispatchEvent(new Event('beforematch', {bubbles: true}));
"""

HASHES = """
return [...document.querySelectorAll('[role="tablist"]')].map(row => {
  const box = row.parentElement;
  return {style: box.previousElementSibling.textContent, script: box.querySelector('script').textContent};
});
"""


def sha256(text):
    return base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii")


def settle(driver):
    driver.execute_async_script(SETTLE)


def click(driver, step):
    if "selector" in step:
        find, args = "const el = document.querySelector(arguments[0]);", [step["selector"]]
    else:
        find = ("const box = [...document.querySelectorAll('[role=\"tablist\"]')][arguments[0]].parentElement;"
                "const el = box.querySelectorAll('[role=\"tab\"]')[arguments[1]];")
        args = [step["fragment"], step["tab"]]
    # An element out of the window is scrolled just into it first, as a user would.
    left, top, width, height = driver.execute_script(
        find + "let r = el.getBoundingClientRect();"
        "if (r.top < 0 || r.bottom > innerHeight) { el.scrollIntoView({block: 'nearest'}); r = el.getBoundingClientRect(); }"
        "return [r.left, r.top, r.width, r.height];", *args)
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
    if kind == "hashes":
        return {"hashes": [{name: sha256(text) for name, text in fragment.items()}
                           for fragment in driver.execute_script(HASHES)]}
    if kind == "exposed":
        nodes = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        return {"exposed": [node.get("name", {}).get("value") for node in nodes
                            if node.get("role", {}).get("value") == "tabpanel" and not node.get("ignored")]}
    if kind == "click":
        click(driver, step)
    elif kind == "scroll":
        driver.execute_script("window.scrollTo(0, arguments[0]);", step["y"])
        settle(driver)
    elif kind in ("hash", "back"):
        driver.execute_async_script(NAVIGATE, step.get("hash"))
    elif kind == "media":
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": step["media"]})
        settle(driver)
    elif kind == "viewport":
        set_viewport(driver, [step["width"], step["height"]])
    elif kind == "beforematch":
        driver.execute_script(BEFOREMATCH, step["fragment"], step["panel"])
        settle(driver)
    elif kind == "key":
        ActionChains(driver).send_keys(KEYS[step["key"]]).perform()
        settle(driver)
    elif kind != "state":
        raise ValueError("unknown step " + kind)
    return {"state": driver.execute_script(STATE)}


def set_viewport(driver, size, loaded=True):
    if size:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": size[0], "height": size[1], "deviceScaleFactor": 1, "mobile": False})
    else:
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    if loaded:
        settle(driver)


class PolicyHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the plan's folder, every answer under the page's policy."""

    policy = ""

    def end_headers(self):
        self.send_header("Content-Security-Policy", self.policy)
        super().end_headers()

    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(folder, policy):
    handler = type("Handler", (PolicyHandler,), {"policy": policy})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(handler, directory=folder))
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://127.0.0.1:%d/" % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()
        thread.join()


def run_page(driver, page, axe_source):
    path = pathlib.Path(page["file"]).resolve()
    driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": not page.get("script", True)})
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
    set_viewport(driver, page.get("viewport"), loaded=False)
    added = None
    if page.get("untilFound", True) is False:
        added = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": NO_UNTIL_FOUND})
    with contextlib.ExitStack() as stack:
        if "csp" in page:
            url = stack.enter_context(served(str(path.parent), page["csp"])) + path.name
        else:
            url = path.as_uri()
        driver.get(url + page.get("hash", ""))
        if page.get("script", True):
            settle(driver)
        try:
            steps = [run_step(driver, step, axe_source) for step in page["steps"]]
        except Exception as error:
            raise RuntimeError("on " + page["file"]) from error
    if added:
        driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": added["identifier"]})
    return {"file": page["file"], "steps": steps}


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
