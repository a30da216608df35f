#!/usr/bin/env python3
"""Makes the page one self-contained HTML file that opens from disk.

    single_page.py PAGE_DIR OUT.html

The style sheet goes in a <style> block; the three modules (engine.js,
words.js, then app.js without its imports of them) in one inline module; the worker's
source and the WebAssembly module (in base64) in two blocks of data that
engine.js starts the worker from.
"""
import base64
import pathlib
import re
import sys


def fail(message):
    sys.exit("single_page.py: " + message)


def inline_safe(what, text):
    # Inside a <script> element, "</script" would end it early and "<!--"
    # changes how the rest is parsed.
    if re.search(r"</script|<!--", text, re.IGNORECASE):
        fail(what + " holds </script or <!--, which cannot stand inside a <script> element")
    return text


def replace_once(page, old, new, what):
    if page.count(old) != 1:
        fail("index.html should hold " + what + " exactly once: " + old)
    return page.replace(old, new)


def main():
    if len(sys.argv) != 3:
        fail("usage: single_page.py PAGE_DIR OUT.html")
    src = pathlib.Path(sys.argv[1])
    page = (src / "index.html").read_text(encoding="utf-8")
    style = (src / "style.css").read_text(encoding="utf-8")
    engine = (src / "engine.js").read_text(encoding="utf-8")
    app = (src / "app.js").read_text(encoding="utf-8")
    words = (src / "words.js").read_text(encoding="utf-8")
    worker = (src / "worker.js").read_text(encoding="utf-8")
    wasm = base64.b64encode((src / "coincidence.wasm").read_bytes()).decode("ascii")

    import_line = "import { Engine, AnalysisError } from './engine.js';\n"
    if app.count(import_line) != 1:
        fail("app.js should import engine.js in one line: " + import_line.strip())
    app = app.replace(import_line, "")
    app, words_imports = re.subn(r"^import \{[^}]*\} from './words\.js';\n", "", app, flags=re.MULTILINE)
    if words_imports != 1:
        fail("app.js should import words.js in one line")
    engine = re.sub(r"^export (class|function|const) ", r"\1 ", engine, flags=re.MULTILINE)
    words = re.sub(r"^export (class|function|const) ", r"\1 ", words, flags=re.MULTILINE)
    if re.search(r"^\s*(import|export)\b", engine + words + app, re.MULTILINE):
        fail("engine.js, words.js and app.js may import nothing else")

    if "</style" in style.lower():
        fail("style.css holds </style")
    page = replace_once(page, '<link rel="stylesheet" href="style.css">',
                        "<style>\n" + style + "</style>", "the style sheet's link")
    scripts = (
        '<script type="text/plain" id="worker-source">\n' + inline_safe("worker.js", worker) + "</script>\n"
        '<script type="text/plain" id="wasm-base64">\n'
        + "\n".join(wasm[i:i + 120] for i in range(0, len(wasm), 120))
        + "\n</script>\n"
        '<script type="module">\n' + inline_safe("engine.js", engine) + "\n" + inline_safe("words.js", words) + "\n"
        + inline_safe("app.js", app)
        + "</script>"
    )
    page = replace_once(page, '<script type="module" src="app.js"></script>', scripts, "the module's script")
    pathlib.Path(sys.argv[2]).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
