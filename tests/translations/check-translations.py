#!/usr/bin/python3
"""Every translation is whole: each .ts under translations/ holds every text of the sources as
lupdate finds them today (none missing, none left over), none unfinished, and no two mnemonics
(&x) of one menu or one window the same letter.

    check-translations.py SOURCE_DIR [LUPDATE]

Exit 1 on a clash, and on a language that still lacks texts or has unfinished ones (with the count):
a text added to the sources is translated in the same change.
"""

import collections
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

source = os.path.abspath(sys.argv[1])
lupdate = sys.argv[2] if len(sys.argv) > 2 else (shutil.which("lupdate") or "/usr/lib/qt6/bin/lupdate")


def mnemonic(text):
    """The letter after a single &, lower case; None without one."""
    match = re.search(r"(?<!&)&([^&\s])", (text or "").replace("&&", ""))
    return match.group(1).lower() if match else None


def messages(ts_file):
    """(context, source) -> (translation, finished) of a .ts file."""
    found = {}
    for context in ET.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            text = translation.text if translation is not None else ""
            kind = translation.get("type") if translation is not None else "unfinished"
            if message.get("numerus") == "yes" and translation is not None:
                # A plural text is done when each of the language's forms is.
                forms = [form.text for form in translation.findall("numerusform")]
                text = "\n".join(form or "" for form in forms) if all(forms) and forms else ""
            finished = bool(text) and kind not in ("unfinished", "vanished", "obsolete")
            found[(name, message.findtext("source"))] = (text or "", finished)
    return found


PAGED = ("QTabWidget", "QStackedWidget", "TIPageControl", "QWizard")


def children(widget):
    """The widgets directly below widget, through its layouts."""
    found = []

    def walk(node):
        for child in node:
            if child.tag == "widget":
                found.append(child)
            elif child.tag in ("layout", "item"):
                walk(child)

    walk(widget)
    return found


def form_groups():
    """context -> lists of source texts that share their mnemonics: each menu of a form (its
    items), its menu bar (the menus' titles), and the rest of the window."""
    groups = collections.defaultdict(list)
    for ui in glob.glob(os.path.join(source, "src", "**", "*.ui"), recursive=True):
        root = ET.parse(ui).getroot()
        top = root.find("widget")
        if top is None:
            continue
        context = root.findtext("class") or top.get("name")
        actions = {a.get("name"): a.findtext("property[@name='text']/string")
                   for a in root.iter("action")}
        bar = []
        in_menus = set()
        for widget in top.iter("widget"):
            if widget.get("class") == "QMenu":
                items = [actions.get(a.get("name")) for a in widget.findall("addaction")]
                items += [w.findtext("property[@name='title']/string")
                          for w in widget.findall("widget") if w.get("class") == "QMenu"]
                groups[context].append([t for t in items if t])
                title = widget.findtext("property[@name='title']/string")
                if title:
                    bar.append(title)
                in_menus.update(id(w) for w in widget.iter("widget"))
        groups[context].append(bar)

        # The window, and apart from it each page of a tab control or stack: only the shown
        # page's mnemonics work.
        def collect(widget, group):
            if id(widget) in in_menus:
                return
            for prop in widget.findall("property"):
                if prop.get("name") in ("text", "title"):
                    group.append(prop.findtext("string"))
            for attribute in widget.findall("attribute"):
                if attribute.get("name") == "title":
                    group.append(attribute.findtext("string"))
            paged = widget.get("class") in PAGED
            for child in children(widget):
                if paged:
                    page = []
                    collect(child, page)
                    groups[context].append([t for t in page if t])
                    for attribute in child.findall("attribute"):
                        if attribute.get("name") == "title":
                            group.append(attribute.findtext("string"))
                else:
                    collect(child, group)

        window = []
        collect(top, window)
        groups[context].append([t for t in window if t])
    return groups


def clashes(found, groups):
    """Texts of one group whose translations take the same mnemonic."""
    problems = []
    by_context = collections.defaultdict(dict)
    for (context, text), (translation, finished) in found.items():
        if finished:
            by_context[context][text] = translation
    for context, translations in by_context.items():
        # Texts of code (menus built there) share one group per class.
        lists = groups.get(context) or [list(translations)]
        for group in lists:
            seen = {}
            for text in group:
                letter = mnemonic(translations.get(text))
                if not letter:
                    continue
                if letter in seen and seen[letter] != text:
                    problems.append("%s: \"%s\" and \"%s\" both take &%s" % (
                        context, translations[seen[letter]], translations[text], letter))
                seen.setdefault(letter, text)
    return problems


def main():
    failed = False
    unfinished_total = 0
    groups = form_groups()
    for ts in sorted(glob.glob(os.path.join(source, "translations", "*.ts"))):
        name = os.path.basename(ts)
        work = tempfile.mkdtemp()
        try:
            fresh = os.path.join(work, name)
            shutil.copy(ts, fresh)
            # The source language's file holds the plural texts only.
            language = ET.parse(ts).getroot().get("language") or ""
            only = ["-pluralonly"] if language.split("_")[0] == "en" else []
            subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none"] + only +
                           [os.path.join(source, "src"), "-ts", fresh], check=True)
            now, kept = messages(fresh), messages(ts)
        finally:
            shutil.rmtree(work)
        # A text the sources have and the file lacks is not translated yet; one the file keeps
        # and the sources no longer have goes at the next update_translations.
        missing = sorted(set(now) - set(kept))
        stale = sorted(set(kept) - set(now))
        if missing:
            print("%s: %d texts of the sources are not in it yet "
                  "(cmake --build build --target update_translations):" % (name, len(missing)))
            for context, text in missing[:20]:
                print("  %s: %s" % (context, text))
        if stale:
            print("%s: %d texts no longer used (update_translations drops them)" % (
                name, len(stale)))
        kept = {key: value for key, value in kept.items() if key in now}
        for problem in clashes(kept, groups):
            failed = True
            print("%s: mnemonic clash: %s" % (name, problem))
        unfinished = [key for key, (_, done) in kept.items() if not done] + missing
        unfinished_total += len(unfinished)
        print("%s: %d of %d texts translated" % (name, len(now) - len(unfinished), len(now)))
    if failed:
        return 1
    if unfinished_total:
        print("check-translations: %d texts still unfinished" % unfinished_total)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
