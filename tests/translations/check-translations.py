#!/usr/bin/python3
"""Every translation is whole: each .ts under translations/ holds every text of the sources as
lupdate finds them today (none missing, none left over), none unfinished, and no two mnemonics
(&x) of one menu or one window the same letter, in the sources' English as in each language. A
page of a tab control, stack or wizard is shown together with the rest of its window (the
wizard's buttons), and a dialog's button box adds Qt's own texts of its standard buttons.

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

# Qt's texts of a button box's standard buttons: the plain ones, and those of the desktop themes
# that give them a mnemonic. Each is (context, source) in Qt's own translations.
STANDARD_BUTTONS = {
    "Ok": [("QPlatformTheme", "OK"), ("QGnomeTheme", "&OK")],
    "Save": [("QPlatformTheme", "Save"), ("QGnomeTheme", "&Save")],
    "Cancel": [("QPlatformTheme", "Cancel"), ("QGnomeTheme", "&Cancel")],
    "Close": [("QPlatformTheme", "Close"), ("QGnomeTheme", "&Close")],
    "Yes": [("QPlatformTheme", "&Yes")],
    "No": [("QPlatformTheme", "&No")],
    "YesToAll": [("QPlatformTheme", "Yes to &All")],
    "NoToAll": [("QPlatformTheme", "N&o to All")],
    "Help": [("QPlatformTheme", "Help")],
    "Apply": [("QPlatformTheme", "Apply")],
}


def qt_texts(language):
    """(context, source) -> translation of Qt's own texts for a language (qtbase_xx.qm, read
    with lconvert); empty where either is missing."""
    lconvert = os.path.join(os.path.dirname(lupdate), "lconvert")
    qm = "/usr/share/qt6/translations/qtbase_%s.qm" % language
    if not (os.path.exists(qm) and os.path.exists(lconvert)):
        return {}
    work = tempfile.mkdtemp()
    try:
        ts = os.path.join(work, "qtbase.ts")
        subprocess.run([lconvert, "-i", qm, "-o", ts], check=True)
        return {key: text for key, (text, done) in messages(ts).items() if done}
    finally:
        shutil.rmtree(work)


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
                in_menus.update(id(w) for w in widget.iter("widget"))
            elif widget.get("class") == "QMenuBar":
                # The bar shows its menus' titles; a submenu's title is an item of its menu.
                bar += [w.findtext("property[@name='title']/string")
                        for w in widget.findall("widget") if w.get("class") == "QMenu"]
        groups[context].append([t for t in bar if t])

        # The window, and apart from it each page of a tab control or stack: only the shown
        # page's mnemonics work, together with those of the rest of the window around it.
        pages = []

        def collect(widget, group):
            if id(widget) in in_menus:
                return
            for prop in widget.findall("property"):
                if prop.get("name") in ("text", "title"):
                    group.append(prop.findtext("string"))
            for attribute in widget.findall("attribute"):
                if attribute.get("name") == "title":
                    group.append(attribute.findtext("string"))
            if widget.get("class") == "QDialogButtonBox":
                buttons = widget.findtext("property[@name='standardButtons']/set") or ""
                for name in re.findall(r"QDialogButtonBox::(\w+)", buttons):
                    group.extend(STANDARD_BUTTONS.get(name, []))
            paged = widget.get("class") in PAGED
            for child in children(widget):
                if paged:
                    page = []
                    collect(child, page)
                    pages.append((page, group))
                    for attribute in child.findall("attribute"):
                        if attribute.get("name") == "title":
                            group.append(attribute.findtext("string"))
                else:
                    collect(child, group)

        window = []
        collect(top, window)
        groups[context].append([t for t in window if t])
        for page, around in pages:
            # A page inside a page sees both, and the window around them.
            shown = list(page)
            while around is not window:
                shown += around
                around = next(outer for inner, outer in pages if inner is around)
            shown += window
            groups[context].append([t for t in shown if t])
    return groups


def clashes(found, groups, qt={}):
    """Texts of one group whose translations take the same mnemonic. A group's entry is a text of
    ours, or (context, source) of one of Qt's own texts, translated from qt."""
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
            for entry in group:
                shown = qt.get(entry) if isinstance(entry, tuple) else translations.get(entry)
                letter = mnemonic(shown)
                if not letter:
                    continue
                if letter in seen and seen[letter][0] != entry:
                    problems.append("%s: \"%s\" and \"%s\" both take &%s" % (
                        context, seen[letter][1], shown, letter))
                seen.setdefault(letter, (entry, shown))
    return problems


def source_clashes(groups):
    """The same for the sources' own (English) texts of the forms."""
    found = {}
    for context, lists in groups.items():
        for group in lists:
            for entry in group:
                if not isinstance(entry, tuple):
                    found[(context, entry)] = (entry, True)
    english = {entry: entry[1] for lists in groups.values() for group in lists
               for entry in group if isinstance(entry, tuple)}
    return clashes(found, groups, english)


def main():
    failed = False
    unfinished_total = 0
    groups = form_groups()
    for problem in source_clashes(groups):
        failed = True
        print("sources: mnemonic clash: %s" % problem)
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
        language = ET.parse(ts).getroot().get("language", "").split("_")[0]
        for problem in clashes(kept, groups, qt_texts(language)):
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
