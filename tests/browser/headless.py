"""Debian's headless Chromium driven through chromedriver, as both probes use
it: the same flags, a fresh profile that is removed afterwards, and a script
of the caller's run before each page's own (to collect the page's errors)."""

import contextlib
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
CHROMIUM_FLAGS = [
    "--headless",
    "--no-sandbox",
    "--disable-gpu",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--window-size=1280,800",
]

# Lets the page handle an input (a click, a key, a javascript: link, which
# the browser runs as a task of its own) before the state is read.
SETTLE = """
const done = arguments[arguments.length - 1];
setTimeout(() => requestAnimationFrame(() => setTimeout(done, 0)), 0);
"""


@contextlib.contextmanager
def browser(before_page_script):
    """The driver of a browser started on a profile of its own; on leaving,
    the browser quits and the profile goes, whatever happened."""
    profile = tempfile.mkdtemp(prefix="velliton-chromium-")
    driver = None
    try:
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in CHROMIUM_FLAGS + ["--user-data-dir=" + profile]:
            options.add_argument(flag)
        driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": before_page_script})
        yield driver
    finally:
        if driver is not None:
            driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
