#!/usr/bin/env python3
"""Plays quick-match levels headless under the pilots and prints a table per case.

Each case is one level, scenario (soldiers, zombies), rule set (normal, timer, bomb), pilot and
seed, played from the menu with the playscript that ctest generates from quick.play.in. The
pilots are the human pilot (`autopilot-human`), the perfect autopilot (`autopilot-goal`) and the
sprint check (`autopilot-run`, bomb rules only, as in ctest: it should die everywhere).

  tests/play_quick/sweep.py --game build/app/brakkenfall --levels 9-11 --pilots human -j 3
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SIDES = {"soldiers": ("OpenQuickMatchlevels", "quickMode"), "zombies": ("OpenZombieMode", "zombieMode")}
RULES = {"normal": ("normal", "NormalMode"), "timer": ("timerMode", "TimerMode"), "bomb": ("bomb", "BombMode")}
PILOTS = {"human": "autopilot-human", "goal": "autopilot-goal", "run": "autopilot-run"}


def numbers(text):
    out = []
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        out.extend(range(int(lo), int(hi or lo) + 1))
    return out


def script_for(template, level, side, rules, pilot, timeout):
    opener, scenario = SIDES[side]
    rule, button = RULES[rules]
    values = {"LEVEL": str(level), "OPEN": opener, "SCENARIO": scenario, "RULES": rule,
              "RULEBUTTON": button, "PILOT": f"{PILOTS[pilot]} {timeout}"}
    return re.sub(r"@([A-Z]+)@", lambda m: values[m.group(1)], template)


def play(game, template, case, timeout):
    level, side, rules, pilot, seed = case
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "case.play")
        with open(path, "w") as f:
            f.write(script_for(template, level, side, rules, pilot, timeout))
        run = subprocess.run([game, "--headless", "--seed", str(seed), "--script", path,
                              "--profile", os.path.join(folder, "p.db")],
                             capture_output=True, text=True, timeout=3600)
    text = run.stdout + run.stderr
    won = run.returncode == 0 and "0 failed" in text
    result = {"won": won, "deaths": 0, "time": None, "kills": None}
    m = re.search(r"autopilot-human: (won|lost|no win) after ([0-9.]+) s: deaths (\d+), kills (\d+)", text)
    if m:
        result.update(time=float(m.group(2)), deaths=int(m.group(3)), kills=int(m.group(4)))
    elif (m := re.search(r"after (\d+) frames", text)):
        result["time"] = int(m.group(1)) / 60.0
    if pilot != "human" and re.search(r"player died", text):
        result["deaths"] = 1
    return case, result


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(HERE, "..", "..", "build", "app", "brakkenfall"))
    ap.add_argument("--levels", default="0-11", help="level indices, e.g. 0-11 or 9,10")
    ap.add_argument("--sides", default="soldiers,zombies")
    ap.add_argument("--rules", default="normal,timer,bomb")
    ap.add_argument("--seeds", default="1-3")
    ap.add_argument("--pilots", default="human,goal,run")
    ap.add_argument("--timeout", type=int, default=300, help="the pilot's timeout, seconds")
    ap.add_argument("-j", "--jobs", type=int, default=3)
    ap.add_argument("--cases", action="store_true", help="also print every single run")
    args = ap.parse_args()
    with open(os.path.join(HERE, "quick.play.in")) as f:
        template = "".join(line for line in f if not line.startswith("#"))
    seeds = numbers(args.seeds)
    cases = []
    for pilot in args.pilots.split(","):
        for level in numbers(args.levels):
            for side in args.sides.split(","):
                for rules in args.rules.split(","):
                    if pilot == "run" and rules != "bomb":
                        continue  # the sprint check runs to the bombs
                    cases += [(level, side, rules, pilot, seed) for seed in seeds]
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for case, result in pool.map(lambda c: play(args.game, template, c, args.timeout), cases):
            results[case] = result
            if args.cases:
                print(case, result, flush=True)

    def cell(level, side, rules, pilot):
        runs = [results[(level, side, rules, pilot, s)] for s in seeds if (level, side, rules, pilot, s) in results]
        if not runs:
            return "-"
        wins = sum(r["won"] for r in runs)
        deaths = sum(r["deaths"] for r in runs)
        times = [r["time"] for r in runs if r["time"] is not None and r["won"]]
        t = f"{sum(times) / len(times):.0f}s" if times else "-"
        kills = [r["kills"] for r in runs if r["kills"] is not None]
        k = f" k{min(kills)}-{max(kills)}" if kills else ""
        return f"{wins}/{len(runs)} d{deaths} {t}{k}"

    pilots = args.pilots.split(",")
    print("level side     rules  | " + " | ".join(f"{p:<20}" for p in pilots))
    for level in numbers(args.levels):
        for side in args.sides.split(","):
            for rules in args.rules.split(","):
                print(f"{level:>5} {side:<8} {rules:<6} | " + " | ".join(f"{cell(level, side, rules, p):<20}" for p in pilots))
    print("cells: wins/runs, deaths over the runs, mean time of the won runs, kills (human pilot) min-max")
    return 0


if __name__ == "__main__":
    sys.exit(main())
