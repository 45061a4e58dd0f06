#!/usr/bin/python3
"""Loads generated tab pages in headless Chromium, clicks their tabs the way a
user would and prints, as JSON, what the browser shows after each click.

The probe only reports; the test that runs it decides what is right.

    probe.py [--screenshot-dir DIR] PAGE.html...

For every page: the state before any click; the state after clicking each tab
cell in turn (at a point inside the cell's padding, so the cell and not its
link takes the click); after a reload, the state after clicking each tab link
in turn, last tab first; and how each link's title was parsed. A state holds
the content area's text and, for every tab cell and link, its class and the
computed look, the string the script last put into the content area, and
the body's elements (and text other than blanks). Script errors of the page
are collected too.
"""

import argparse
import json
import pathlib
import sys

from headless import SETTLE, browser
from selenium.webdriver.common.actions.action_builder import ActionBuilder

# Runs before the page's own script so that errors in it are kept.
CATCH_ERRORS = """
window.__probeErrors = [];
window.addEventListener('error', e => window.__probeErrors.push(String(e.message)));
"""

STATE = """
const look = el => {
  const s = getComputedStyle(el);
  return {id: el.id, cls: el.className, background: s.backgroundColor,
          color: s.color, fontSize: s.fontSize, fontFamily: s.fontFamily,
          fontWeight: s.fontWeight, fontStyle: s.fontStyle,
          decoration: s.textDecorationLine};
};
const cells = [...document.querySelectorAll('#trTabs > td[id^="tdTabs"]')];
return {
  content: document.getElementById('tabsSpan').innerHTML,
  cells: cells.map(look),
  links: cells.map(td => td.querySelector('a')).map(a => a ? look(a) : null),
  errors: window.__probeErrors.slice(),
  script: typeof tabsContents === 'string' ? tabsContents : null,
  body: [...document.body.childNodes].filter(n => n.nodeType === 1 || n.textContent.trim())
                                     .map(n => n.nodeName),
};
"""

TITLES = """
return [...document.querySelectorAll('#trTabs a[id^="aTabs"]')].map(a => ({
  text: a.textContent,
  children: [...a.children].map(c => ({tag: c.tagName, text: c.textContent,
                                       fontWeight: getComputedStyle(c).fontWeight})),
}));
"""


def click_at(driver, x, y):
    """A real pointer click at a viewport point; returns the id of the element hit."""
    hit = driver.execute_script(
        "const el = document.elementFromPoint(arguments[0], arguments[1]);"
        "const named = el && el.closest('[id]');"
        "return named ? named.id : null;", x, y)
    actions = ActionBuilder(driver)
    actions.pointer_action.move_to_location(int(x), int(y))
    actions.pointer_action.click()
    actions.perform()
    driver.execute_async_script(SETTLE)
    return hit


def rect(driver, element_id):
    return driver.execute_script(
        "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
        "return [r.left, r.top, r.width, r.height];", element_id)


def probe_page(driver, page, screenshot_dir):
    url = pathlib.Path(page).resolve().as_uri()
    driver.get(url)
    result = {"page": page, "initial": driver.execute_script(STATE),
              "titles": driver.execute_script(TITLES), "cellClicks": [], "linkClicks": []}
    count = len(result["initial"]["cells"])
    shot_tab = min(1, count - 1)

    for n in range(count):
        left, top, _, _ = rect(driver, "tdTabs%d" % n)
        hit = click_at(driver, left + 3, top + 3)
        result["cellClicks"].append({"tab": n, "hit": hit, "state": driver.execute_script(STATE)})
        if screenshot_dir and n == shot_tab:
            driver.save_screenshot(str(pathlib.Path(screenshot_dir) / (pathlib.Path(page).stem + ".png")))

    driver.get(url)
    for n in reversed(range(count)):
        left, top, width, height = rect(driver, "aTabs%d" % n)
        hit = click_at(driver, left + width / 2, top + height / 2)
        result["linkClicks"].append({"tab": n, "hit": hit, "state": driver.execute_script(STATE)})
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--screenshot-dir")
    parser.add_argument("pages", nargs="+")
    args = parser.parse_args()

    with browser(CATCH_ERRORS) as driver:
        results = [probe_page(driver, page, args.screenshot_dir) for page in args.pages]
    json.dump({"pages": results}, sys.stdout, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
