#!/usr/bin/python3
"""Writes docs/tickets.md from content/tickets.json: one row per ticket with its price, unlock level, type, odds of
winning and expected return. Run it again after changing the catalogue; ./check refuses a stale table."""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STANDARD_COUNTS = [1, 4, 20, 50, 125, 800, 2000, 5000, 40000, 30000]
STANDARD_POOL = 200000


def row(t):
    prizes = t["prizes"]
    free = t["price"] == 0
    counts = t.get("overrideCounts") or t.get("counts") or STANDARD_COUNTS
    pool = sum(t.get("overrideCounts", [])) if free else (t.get("pool", -1) if t.get("pool", -1) != -1 else STANDARD_POOL)
    wins = sum(c for c, p in zip(counts, prizes) if p > 0)
    paid_out = sum(c * p for c, p in zip(counts, prizes))
    odds = "1 in %.2f" % (pool / wins) if wins else "never"
    if free:
        ret = "%s coins a play" % format(round(paid_out / pool), ",")
        price = "free"
    else:
        ret = "%.1f %%" % (100.0 * paid_out / pool / t["price"])
        price = format(t["price"], ",")
    return "| %d | %s | %s | %d | `%s` | %s | %s | %s |" % (
        t["id"], t["name"], price, t["unlockLevel"], t["type"], odds, ret, format(prizes[0], ","))


def render(tickets):
    out = ["# Tickets", "",
           "Written by `tools/tickets-table.py` from `content/tickets.json`; do not edit by hand. In list order: the "
           "paid tickets, then the free ones (played after a rewarded ad; every play wins one of their levels).", "",
           "| Id | Name | Price | Unlock level | Type | Odds of winning | Expected return | Top prize |",
           "|---|---|---|---|---|---|---|---|"]
    out += [row(t) for t in tickets]
    out.append("")
    return "\n".join(out)


def main():
    with open(os.path.join(ROOT, "content", "tickets.json")) as f:
        text = render(json.load(f)["tickets"])
    path = os.path.join(ROOT, "docs", "tickets.md")
    if "--check" in sys.argv:
        with open(path) as f:
            if f.read() != text:
                sys.exit("docs/tickets.md is stale: run tools/tickets-table.py")
        return
    with open(path, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
