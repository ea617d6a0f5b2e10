#!/usr/bin/env python3
"""Turns EXPRESS schemas into the compact C++ tables of platform/dai.

Usage: gen_schema_tables.py SCHEMA_DIR OUT_DIR

Reads IFC2X3_TC1.exp, IFC4_ADD2_TC1.exp and IFC4X3_ADD2.exp from SCHEMA_DIR and
writes into OUT_DIR:
  vk_ifc_entity_ids.h      one identifier per entity name of any of the schemas
  vk_ifc_attribute_ids.h   one identifier per attribute name (explicit, derived, inverse)
  vk_ifc_id_names.cpp      the names of both kinds of identifier
  schema_<key>.cpp         per schema: entities, attributes, inverse attributes,
                           attributes redeclared as derived, defined types,
                           enumerations and selects, in schema order

Only the facts a data-access library needs are kept: names, supertypes, the
abstract flag, attribute types with optionality and aggregate bounds. WHERE
rules, functions and derivation expressions are dropped. The build uses the
committed output; run this again only when the generator changes.
"""

import os
import re
import sys

SCHEMAS = [
    # (file, key, identifier written to FILE_SCHEMA, C++ table symbol)
    ("IFC2X3_TC1.exp", "ifc2x3", "IFC2X3", "kIfc2x3Table"),
    ("IFC4_ADD2_TC1.exp", "ifc4", "IFC4", "kIfc4Table"),
    ("IFC4X3_ADD2.exp", "ifc4x3", "IFC4X3_ADD2", "kIfc4x3Table"),
]

SIMPLE = {"REAL": 0, "INTEGER": 1, "NUMBER": 2, "STRING": 3, "BOOLEAN": 4, "LOGICAL": 5, "BINARY": 6}
# Type row kinds; keep in step with VkDAI::table::TypeKind.
K_ENTITY, K_DEFINED, K_LIST, K_ARRAY, K_SET, K_BAG, K_ENUM, K_SELECT = 7, 8, 9, 10, 11, 12, 13, 14
AGGREGATES = {"LIST": K_LIST, "ARRAY": K_ARRAY, "SET": K_SET, "BAG": K_BAG}
F_UNIQUE, F_OPTIONAL_ITEMS = 1, 2
UNBOUNDED = -1


class ExpressError(Exception):
    pass


def strip_comments(text):
    text = re.sub(r"\(\*.*?\*\)", " ", text, flags=re.S)
    return re.sub(r"--[^\n]*", " ", text)


def split_statements(body):
    """Splits at ';' outside parentheses and quotes."""
    out, depth, quote, cur = [], 0, False, []
    for ch in body:
        if quote:
            cur.append(ch)
            if ch == "'":
                quote = False
            continue
        if ch == "'":
            quote = True
        elif ch in "([":
            depth += 1
        elif ch in ")]":
            depth -= 1
        elif ch == ";" and depth == 0:
            out.append("".join(cur).strip())
            cur = []
            continue
        cur.append(ch)
    rest = "".join(cur).strip()
    if rest:
        out.append(rest)
    return [s for s in out if s]


def tokenize(text):
    return re.findall(r"[A-Za-z_][A-Za-z0-9_]*|\d+|\?|[\[\]():,]|\S", text)


class TypeParser:
    """Parses one EXPRESS type expression into a nested tuple:
    ('simple', name) | ('named', name) | ('aggregate', kind, lo, hi, flags, elem)
    | ('enum', [literals]) | ('select', [names])."""

    def __init__(self, text):
        self.t = tokenize(text)
        self.i = 0

    def peek(self):
        return self.t[self.i] if self.i < len(self.t) else None

    def take(self, expected=None):
        tok = self.peek()
        if tok is None or (expected and tok.upper() != expected):
            raise ExpressError("expected %s, found %s in %s" % (expected, tok, " ".join(self.t)))
        self.i += 1
        return tok

    def names_in_parens(self):
        self.take("(")
        names = [self.take()]
        while self.peek() == ",":
            self.take(",")
            names.append(self.take())
        self.take(")")
        return names

    def bound(self):
        parts = []
        while self.peek() not in (":", "]"):
            parts.append(self.take())
        if parts == ["?"]:
            return UNBOUNDED
        if len(parts) == 1 and parts[0].isdigit():
            return int(parts[0])
        return UNBOUNDED  # an expression: known only per instance

    def parse(self):
        tok = self.take()
        up = tok.upper()
        if up in AGGREGATES:
            lo, hi = 0, UNBOUNDED
            if self.peek() == "[":
                self.take("[")
                lo = self.bound()
                if lo == UNBOUNDED:
                    lo = 0
                self.take(":")
                hi = self.bound()
                self.take("]")
            self.take("OF")
            flags = 0
            while self.peek() and self.peek().upper() in ("UNIQUE", "OPTIONAL"):
                flags |= F_UNIQUE if self.take().upper() == "UNIQUE" else F_OPTIONAL_ITEMS
            return ("aggregate", AGGREGATES[up], lo, hi, flags, self.parse())
        if up in SIMPLE:
            if self.peek() == "(":  # STRING(255), BINARY(32)
                self.take("(")
                while self.take() != ")":
                    pass
            if self.peek() and self.peek().upper() == "FIXED":
                self.take()
            return ("simple", up)
        if up == "ENUMERATION":
            self.take("OF")
            return ("enum", self.names_in_parens())
        if up == "SELECT":
            return ("select", self.names_in_parens())
        if up == "EXTENSIBLE":
            raise ExpressError("extensible types are not supported")
        return ("named", tok)


def parse_type(text):
    p = TypeParser(text)
    result = p.parse()
    if p.peek() is not None:
        raise ExpressError("trailing tokens in type: %s" % text)
    return result


def parse_schema(path):
    text = strip_comments(open(path, encoding="utf-8").read())
    name = re.search(r"\bSCHEMA\s+(\w+)\s*;", text).group(1)
    types, entities = [], []
    for m in re.finditer(r"\bTYPE\s+(\w+)\s*=(.*?)\bEND_TYPE\s*;", text, re.S):
        body = split_statements(m.group(2))[0]  # the WHERE part follows the first ';'
        types.append((m.group(1), parse_type(body)))
    for m in re.finditer(r"\bENTITY\s+(\w+)(.*?)\bEND_ENTITY\s*;", text, re.S):
        entities.append(parse_entity(m.group(1), m.group(2)))
    return name, types, entities


def parse_entity(name, body):
    stmts = split_statements(body)
    header = stmts[0] if stmts else ""
    attr_stmts = stmts[1:]
    # A header without SUBTYPE/SUPERTYPE/ABSTRACT is empty: the first statement is an attribute.
    if not re.search(r"\b(SUBTYPE|SUPERTYPE|ABSTRACT)\b", header, re.I):
        attr_stmts = stmts
        header = ""
    sup = re.search(r"\bSUBTYPE\s+OF\s*\(([^)]*)\)", header, re.I)
    supertypes = [s.strip() for s in sup.group(1).split(",")] if sup else []
    if len(supertypes) > 1:
        raise ExpressError("%s: more than one supertype" % name)
    entity = {
        "name": name,
        "supertype": supertypes[0] if supertypes else None,
        "abstract": bool(re.search(r"\bABSTRACT\b", header, re.I)),
        "explicit": [],
        "derived": [],
        "inverse": [],
    }
    section = "explicit"
    for st in attr_stmts:
        kw = re.match(r"(DERIVE|INVERSE|WHERE|UNIQUE)\b\s*", st, re.I)
        if kw:
            section = kw.group(1).upper()
            st = st[kw.end():].strip()
            if not st:
                continue
        if section in ("WHERE", "UNIQUE"):
            continue
        names, _, rest = st.partition(":")
        rest = rest.strip()
        if section == "explicit":
            optional = False
            if re.match(r"OPTIONAL\b", rest, re.I):
                optional, rest = True, rest[len("OPTIONAL"):].strip()
            for n in names.split(","):
                if "\\" in n:
                    raise ExpressError("%s: explicit redeclaration %s" % (name, n))
                entity["explicit"].append((n.strip(), parse_type(rest), optional))
        elif section == "DERIVE":
            target = names.strip()
            if target.upper().startswith("SELF\\"):
                entity["derived"].append(target.split(".")[-1].strip())
        elif section == "INVERSE":
            target = names.strip()
            m = re.match(r"(?:(SET|BAG)\s*\[\s*(\d+)\s*:\s*(\d+|\?)\s*\]\s*OF\s+)?(\w+)\s+FOR\s+(\w+)$", rest, re.I)
            if not m:
                raise ExpressError("%s: cannot read inverse %s" % (name, st))
            agg = {"SET": K_SET, "BAG": K_BAG, None: 0}[m.group(1).upper() if m.group(1) else None]
            lo = int(m.group(2)) if m.group(2) else 1
            hi = (UNBOUNDED if m.group(3) == "?" else int(m.group(3))) if m.group(3) else 1
            inv_name = target.split(".")[-1].strip()
            entity["inverse"].append((inv_name, m.group(4), m.group(5), agg, lo, hi))
    return entity


class Strings:
    def __init__(self):
        self.offsets, self.parts, self.size = {}, [], 0

    def add(self, s):
        if s not in self.offsets:
            self.offsets[s] = self.size
            self.parts.append(s)
            self.size += len(s) + 1
        return self.offsets[s]


class SchemaTables:
    def __init__(self, name, types, entities, entity_ids, attribute_ids):
        self.name = name
        self.strings = Strings()
        self.type_rows, self.type_index = [], {}
        self.entity_index = {e["name"].lower(): i for i, e in enumerate(entities)}
        self.defined_index = {n.lower(): i for i, (n, _) in enumerate(types)}
        self.enum_rows, self.literals = [], []
        self.select_rows, self.select_members = [], []
        self.defined_rows = []
        self.entity_rows, self.attr_rows, self.inverse_rows, self.derived_rows = [], [], [], []
        self.entity_ids, self.attribute_ids = entity_ids, attribute_ids
        for n, t in types:
            self.defined_rows.append((self.strings.add(n), self.type_row(t)))
        for e in entities:
            self.add_entity(e)

    def named_ref(self, name):
        key = name.lower()
        if key in self.entity_index:
            return (K_ENTITY, 0, 0, 0, self.entity_index[key])
        if key in self.defined_index:
            return (K_DEFINED, 0, 0, 0, self.defined_index[key])
        raise ExpressError("%s: unknown type %s" % (self.name, name))

    def row(self, key):
        if key not in self.type_index:
            self.type_index[key] = len(self.type_rows)
            self.type_rows.append(key)
        return self.type_index[key]

    def type_row(self, t):
        kind = t[0]
        if kind == "simple":
            return self.row((SIMPLE[t[1]], 0, 0, 0, 0))
        if kind == "named":
            return self.row(self.named_ref(t[1]))
        if kind == "aggregate":
            _, agg, lo, hi, flags, elem = t
            return self.row((agg, flags, lo, hi, self.type_row(elem)))
        if kind == "enum":
            first = len(self.literals)
            self.literals.extend(self.strings.add(lit) for lit in t[1])
            self.enum_rows.append((first, len(t[1])))
            return self.row((K_ENUM, 0, 0, 0, len(self.enum_rows) - 1))
        if kind == "select":
            first = len(self.select_members)
            self.select_members.extend(self.row(self.named_ref(m)) for m in t[1])
            self.select_rows.append((first, len(t[1])))
            return self.row((K_SELECT, 0, 0, 0, len(self.select_rows) - 1))
        raise ExpressError("unknown type form %r" % (t,))

    def add_entity(self, e):
        sup = e["supertype"]
        sup_index = self.entity_index[sup.lower()] if sup else -1
        first_attr, first_inv, first_der = len(self.attr_rows), len(self.inverse_rows), len(self.derived_rows)
        for n, t, optional in e["explicit"]:
            self.attr_rows.append((self.strings.add(n), self.attribute_ids[n.lower()], self.type_row(t), int(optional)))
        for n, ent, for_attr, agg, lo, hi in e["inverse"]:
            self.inverse_rows.append((self.strings.add(n), self.attribute_ids[n.lower()],
                                      self.entity_index[ent.lower()], self.attribute_ids[for_attr.lower()], agg, lo, hi))
        for n in e["derived"]:
            self.derived_rows.append(self.attribute_ids[n.lower()])
        self.entity_rows.append((self.strings.add(e["name"]), sup_index, self.entity_ids[e["name"].lower()],
                                 int(e["abstract"]), first_attr, len(e["explicit"]), first_inv, len(e["inverse"]),
                                 first_der, len(e["derived"])))


def collect_ids(parsed, kind):
    """Case-insensitive union of names over all schemas, spelled as the newest schema spells them."""
    spelling = {}
    for _, _, entities in reversed(parsed):
        for e in entities:
            names = [e["name"]] if kind == "entity" else (
                [a[0] for a in e["explicit"]] + e["derived"] + [i[0] for i in e["inverse"]])
            for n in names:
                spelling.setdefault(n.lower(), n)
    ordered = sorted(spelling.values(), key=lambda s: (s.lower(), s))
    return ordered, {n.lower(): i for i, n in enumerate(ordered)}


def c_string_literal(parts):
    lines, cur = [], ""
    for p in parts:
        piece = p.replace("\\", "\\\\").replace('"', '\\"') + "\\0"
        if len(cur) + len(piece) > 100:
            lines.append('"%s"' % cur)
            cur = ""
        cur += piece
    if cur:
        lines.append('"%s"' % cur)
    return "\n    ".join(lines) if lines else '""'


def rows(name, ctype, items, fmt):
    body = ",\n".join("    {%s}" % fmt(r) for r in items) if items else ""
    n = max(len(items), 1)
    if not items:
        body = "    {}"
    return "const %s %s[%d] = {\n%s};\n" % (ctype, name, n, body)


def flat(values):
    return "\n    ".join(", ".join(str(v) for v in values[i:i + 20]) + "," for i in range(0, len(values), 20)) or "0"


def write_ids_header(path, enum_name, names, what):
    guard_doc = ("// Identifiers of the IFC %s names of all supported schemas, in case-insensitive\n"
                 "// alphabetical order. Generated by scripts/gen_schema_tables.py; do not edit.\n") % what
    body = "\n".join("  k%s = %d," % (n, i) for i, n in enumerate(names))
    with open(path, "w", encoding="utf-8") as f:
        f.write("#pragma once\n" + guard_doc + "\n#include <cstdint>\n\nnamespace VkIfc {\n\n")
        f.write("enum %s : std::uint16_t {\n%s\n  k%sCount = %d,\n};\n\n}  // namespace VkIfc\n"
                % (enum_name, body, enum_name, len(names)))


def write_names_cpp(path, entity_names, attribute_names):
    def table(name, names):
        return "extern const char* const %s[%d] = {\n    %s};\n" % (
            name, len(names), "\n    ".join('"%s",' % n for n in names))
    with open(path, "w", encoding="utf-8") as f:
        f.write("// Names of the identifiers in vk_ifc_entity_ids.h and vk_ifc_attribute_ids.h.\n"
                "// Generated by scripts/gen_schema_tables.py; do not edit.\n\n"
                "namespace VkIfc::detail {\n\n")
        f.write(table("kEntityNames", entity_names) + "\n" + table("kAttributeNames", attribute_names))
        f.write("\n}  // namespace VkIfc::detail\n")


def write_schema_cpp(path, tables, file_schema, symbol, source):
    s = tables
    out = ["// Tables of the %s schema, generated by scripts/gen_schema_tables.py from %s." % (file_schema, source),
           "// Do not edit: regenerate instead.", "", '#include "dai/schema_table.h"', "",
           "namespace VkDAI::table {", "namespace {", "",
           "const char kStrings[] =\n    %s;\n" % c_string_literal(s.strings.parts),
           rows("kTypes", "TypeRow", s.type_rows, lambda r: "%d, %d, %d, %d, %d" % r),
           rows("kEntities", "EntityRow", s.entity_rows, lambda r: ", ".join(str(v) for v in r)),
           rows("kAttributes", "AttributeRow", s.attr_rows, lambda r: ", ".join(str(v) for v in r)),
           rows("kInverses", "InverseRow", s.inverse_rows, lambda r: ", ".join(str(v) for v in r)),
           "const std::uint16_t kDerived[%d] = {\n    %s};\n" % (max(len(s.derived_rows), 1), flat(s.derived_rows)),
           rows("kDefinedTypes", "DefinedTypeRow", s.defined_rows, lambda r: "%d, %d" % r),
           rows("kEnumerations", "ListRow", s.enum_rows, lambda r: "%d, %d" % r),
           "const std::uint32_t kLiterals[%d] = {\n    %s};\n" % (max(len(s.literals), 1), flat(s.literals)),
           rows("kSelects", "ListRow", s.select_rows, lambda r: "%d, %d" % r),
           "const std::uint32_t kSelectMembers[%d] = {\n    %s};\n" % (max(len(s.select_members), 1),
                                                                  flat(s.select_members)),
           "}  // namespace", "",
           "extern const SchemaTable %s = {" % symbol,
           '    "%s", kStrings,' % file_schema,
           "    kTypes, %d, kEntities, %d, kAttributes, %d, kInverses, %d, kDerived, %d," % (
               len(s.type_rows), len(s.entity_rows), len(s.attr_rows), len(s.inverse_rows), len(s.derived_rows)),
           "    kDefinedTypes, %d, kEnumerations, %d, kLiterals, %d, kSelects, %d, kSelectMembers, %d};" % (
               len(s.defined_rows), len(s.enum_rows), len(s.literals), len(s.select_rows), len(s.select_members)),
           "", "}  // namespace VkDAI::table", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    schema_dir, out_dir = argv[1], argv[2]
    parsed = [parse_schema(os.path.join(schema_dir, f)) for f, _, _, _ in SCHEMAS]
    entity_names, entity_ids = collect_ids(parsed, "entity")
    attribute_names, attribute_ids = collect_ids(parsed, "attribute")
    clash = {n.lower() for n in entity_names} & {n.lower() for n in attribute_names}
    if clash:
        raise ExpressError("names used for entities and attributes alike: %s" % sorted(clash))
    os.makedirs(out_dir, exist_ok=True)
    write_ids_header(os.path.join(out_dir, "vk_ifc_entity_ids.h"), "EntityId", entity_names, "entity")
    write_ids_header(os.path.join(out_dir, "vk_ifc_attribute_ids.h"), "AttributeId", attribute_names, "attribute")
    write_names_cpp(os.path.join(out_dir, "vk_ifc_id_names.cpp"), entity_names, attribute_names)
    for (source, key, file_schema, symbol), (_, types, entities) in zip(SCHEMAS, parsed):
        tables = SchemaTables(file_schema, types, entities, entity_ids, attribute_ids)
        write_schema_cpp(os.path.join(out_dir, "schema_%s.cpp" % key), tables, file_schema, symbol, source)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
