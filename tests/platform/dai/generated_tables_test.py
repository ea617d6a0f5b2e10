#!/usr/bin/env python3
"""The committed schema tables are what the generator makes of the EXPRESS schemas.

Usage: generated_tables_test.py GENERATOR SCHEMA_DIR TABLE_DIR

Reruns the generator on SCHEMA_DIR into a fresh folder and compares every
file with TABLE_DIR. Exits 77 (skipped) when SCHEMA_DIR is not there, 1 when
a table differs, is missing or is left over, 0 when they agree.
"""

import filecmp
import os
import subprocess
import sys
import tempfile

SKIPPED = 77


def main(argv):
    generator, schema_dir, table_dir = argv[1:4]
    if not os.path.isdir(schema_dir):
        print("skipped: no schemas at %s" % schema_dir)
        return SKIPPED
    with tempfile.TemporaryDirectory() as out_dir:
        run = subprocess.run([sys.executable, generator, schema_dir, out_dir], capture_output=True, text=True)
        if run.returncode != 0:
            print("the generator failed (%d):\n%s" % (run.returncode, run.stderr))
            return 1
        made, committed = set(os.listdir(out_dir)), set(os.listdir(table_dir))
        problems = ["not committed: %s" % name for name in sorted(made - committed)]
        problems += ["not made by the generator: %s" % name for name in sorted(committed - made)]
        problems += [
            "differs from the generator's output: %s" % name
            for name in sorted(made & committed)
            if not filecmp.cmp(os.path.join(out_dir, name), os.path.join(table_dir, name), shallow=False)
        ]
    for problem in problems:
        print("%s: %s" % (table_dir, problem))
    if problems:
        print("rerun: %s %s %s" % (generator, schema_dir, table_dir))
        return 1
    print("the %d tables agree with the schemas" % len(made))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
