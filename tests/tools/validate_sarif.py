#!/usr/bin/env python3
"""Validates a SARIF log against the SARIF 2.1.0 JSON schema.

usage: validate_sarif.py SCHEMA LOG
Exit 0 when valid, 1 with the errors when not, 77 (a skipped test) when the
validator (Debian's python3-jsonschema, installed by scripts/bootstrap) is
missing.
"""
import json
import sys

try:
    import jsonschema
except ImportError:
    print("skipped: python3-jsonschema is not installed (run scripts/bootstrap)")
    sys.exit(77)

with open(sys.argv[1], encoding="utf-8") as f:
    schema = json.load(f)
with open(sys.argv[2], encoding="utf-8") as f:
    log = json.load(f)
validator = jsonschema.Draft4Validator(schema, format_checker=jsonschema.FormatChecker())
errors = sorted(validator.iter_errors(log), key=lambda e: list(e.path))
for error in errors:
    print("/".join(str(p) for p in error.path) + ": " + error.message)
results = sum(len(run.get("results", [])) for run in log["runs"])
if not errors:
    print(f"valid SARIF 2.1.0, {results} results")
sys.exit(1 if errors else 0)
