#!/usr/bin/env python3
"""Runs moc for the files of one target (cmake/BassClefora.cmake, bc_moc).

moc reads a header's includes only to learn which argument types of its
signals, slots and properties are Qt objects or enums it must register. A
header none of whose signatures names a pointer or a scoped type cannot
need that, so moc reads it alone, a fiftieth of the time it takes to read
all of Qt's headers first; the others get moc with the target's include
folders, as automoc would run it. Like automoc, a file is looked at on
every build, so a class that gains a Q_OBJECT needs no new configuration.

The moc file of a header that a source includes by name ("moc_X.cpp")
goes to <out>/include; the others are listed in <out>/mocs.inc, which
the target's one moc unit includes. Files are rewritten only when their
text changes, so an edit recompiles no more than it must.
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile
import threading

MACRO = re.compile(rb"[\n][ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_NAMESPACE_EXPORT)[^a-zA-Z0-9_]")
INCLUDED_MOC = re.compile(rb'[\n][ \t]*#[ \t]*include[ \t]+"moc_([^"/]+)\.cpp"')


def read_config(path):
    config = {"file": [], "include": [], "define": []}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            key, _, value = line.rstrip("\n").partition("=")
            if value:
                config.setdefault(key, []).append(value)
    return config


def write_if_changed(path, data):
    try:
        with open(path, "rb") as old:
            if old.read() == data:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # A name of its own, so two writers never replace each other's half file.
    handle, temporary = tempfile.mkstemp(dir=os.path.dirname(path), prefix=os.path.basename(path) + ".")
    try:
        with os.fdopen(handle, "wb") as new:
            new.write(data)
        os.replace(temporary, path)
    except BaseException:
        if os.path.exists(temporary):
            os.remove(temporary)
        raise


def needs_includes(description):
    """Whether a signature names a type moc may register from a header."""
    for cls in description.get("classes", []):
        for kind in ("signals", "slots", "methods", "constructors"):
            for method in cls.get(kind, []):
                for argument in method.get("arguments", []):
                    if "*" in argument["type"] or "::" in argument["type"]:
                        return True
        for prop in cls.get("properties", []):
            if "*" in prop["type"] or "::" in prop["type"]:
                return True
    return False


class Moc:
    def __init__(self, args, config):
        self.moc = args.moc
        self.compiler = args.compiler
        self.out = args.out
        self.config = config
        self.predefs = os.path.join(args.out, "moc_predefs.h")
        self.predefs_lock = threading.Lock()

    def full_options(self):
        # Several headers of one target may need it at once; make it once.
        with self.predefs_lock:
            if not os.path.exists(self.predefs):
                text = subprocess.run([self.compiler, "-dM", "-E", "-x", "c++", os.devnull],
                                      check=True, capture_output=True).stdout
                write_if_changed(self.predefs, text)
        return (["-D" + d for d in self.config["define"]] + ["-I" + i for i in self.config["include"]] +
                ["--include", self.predefs])

    def run(self, header, target):
        """Makes target from header; returns an error text or None."""
        scratch = target + ".moc"
        bare = subprocess.run([self.moc, "--output-json", header, "-o", scratch], capture_output=True)
        if bare.returncode != 0:
            return bare.stderr.decode(errors="replace")
        try:
            with open(scratch + ".json", encoding="utf-8") as described:
                full = needs_includes(json.load(described))
        finally:
            os.remove(scratch + ".json")
        if full:
            done = subprocess.run([self.moc] + self.full_options() + [header, "-o", scratch],
                                  capture_output=True)
            if done.returncode != 0:
                return done.stderr.decode(errors="replace")
        with open(scratch, "rb") as made:
            data = made.read()
        os.remove(scratch)
        write_if_changed(target, data)
        return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--moc", required=True)
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--config", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--stamp", required=True)
    args = parser.parse_args()
    config = read_config(args.config)
    root = config["root"][0]

    headers, included = [], set()
    for path in config["file"]:
        with open(path, "rb") as source:
            text = b"\n" + source.read()
        if path.endswith(".h") and MACRO.search(text):
            headers.append(path)
        elif path.endswith(".cpp"):
            included.update(name.decode() for name in INCLUDED_MOC.findall(text))

    jobs, listed = [], []
    for header in sorted(headers):
        name = os.path.splitext(os.path.basename(header))[0]
        if name in included:
            target = os.path.join(args.out, "include", "moc_" + name + ".cpp")
        else:
            relative = os.path.relpath(os.path.dirname(header), root)
            target = os.path.normpath(os.path.join(args.out, "files", relative, "moc_" + name + ".cpp"))
            listed.append(os.path.relpath(target, args.out))
        # Made before and newer than its header and this target's settings.
        if (os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(header) and
                os.path.getmtime(target) >= os.path.getmtime(args.config)):
            continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        jobs.append((header, target))

    moc = Moc(args, config)
    if jobs:
        moc_count = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count()
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, moc_count or 1)) as pool:
            errors = [(header, error) for (header, _), error in
                      zip(jobs, pool.map(lambda job: moc.run(*job), jobs)) if error]
        for header, error in errors:
            sys.stderr.write("moc failed on %s:\n%s" % (header, error))
        if errors:
            return 1
    write_if_changed(os.path.join(args.out, "mocs.inc"),
                     "".join('#include "%s"\n' % path for path in listed).encode())
    with open(args.stamp, "w", encoding="utf-8"):
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
