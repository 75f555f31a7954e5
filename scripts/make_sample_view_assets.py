#!/usr/bin/env python3
"""Writes the battle view's sample assets for the two sample fighters into the pack source tree
(data/packs/art/): animation controllers with every act of the role files (plus born, win, lose),
model and effect templates, a skin material, and short sound clips made with sox.

    python3 scripts/make_sample_view_assets.py [--no-sounds]

The clips are committed, so sox is only needed to make them again."""
import json
import pathlib
import subprocess
import sys

root = pathlib.Path(__file__).resolve().parent.parent
sample = root / "data" / "sample" / "jsondata" / "roledata"
art = root / "data" / "packs" / "art"

LOOPS = {"stand", "move_forward", "move_backward", "crouching", "sding", "cding", "ading", "lie", "win", "lose"}


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def controller(role_file, extra):
    acts = json.loads(role_file.read_text())["aniDic"]
    states = [{"name": act, "clip": act, "length": round(info.get("framecount", 1) / 60.0, 4), "loop": act in LOOPS}
              for act, info in acts.items()]
    states += [{"name": n, "clip": n, "length": l, "loop": n in LOOPS} for n, l in extra]
    lines = ",\n".join("  " + json.dumps(s) for s in states)
    return '{"states": [\n' + lines + "\n]}\n"


def model(name, with_link=False):
    node = {"name": name, "layer": 9, "components": [
        {"type": "Animator", "fields": {}},
        {"type": "SkinnedMeshRenderer", "fields": {"mesh": name + "_body", "vertices": 1200}}],
        "children": [{"name": "Bip001", "children": [{"name": "Bip001 Pelvis"}]}]}
    if with_link:
        node["children"].append({"name": "link", "components": [
            {"type": "LineRenderer", "fields": {}},
            {"type": "ThrowLinkBehaviour", "fields": {"vecLink": [-0.4, 0.0, 0.0]}}]})
    return json.dumps(node, indent=1) + "\n"


def effect(name, systems, animated=False):
    comps = []
    if animated:
        comps.append({"type": "Animator", "fields": {"controller": "art/effect/effect/" + name + ".controller"}})
    children = []
    for i, (duration, delay, lifetime, rate) in enumerate(systems):
        ps = {"type": "ParticleSystem", "fields": {"duration": duration, "startDelay": delay,
                                                    "startLifetime": lifetime, "rateOverTime": rate, "burst": 4}}
        if i == 0:
            comps.append(ps)
        else:
            children.append({"name": "sub%d" % i, "components": [ps]})
    return json.dumps({"name": name, "components": comps, "children": children}, indent=1) + "\n"


def main():
    win_lose = [("born", 1.5), ("win", 2.0), ("lose", 2.0)]
    for role in ("101", "102"):
        write(art / "model" / role / (role + ".controller"), controller(sample / role / (role + "data.json"), win_lose))
        write(art / "model" / role / (role + ".prefab"), model(role))
        write(art / "model" / role / "Materials" / (role + "_1p.mat"), json.dumps({"name": role + "_1p"}) + "\n")
    fb = art / "model" / "101" / "101" / "101_fireball"
    write(fb / "101_fireball.controller", controller(sample / "101" / "101_fireball" / "101_fireballdata.json", []))
    write(fb / "fireball.prefab", model("fireball", with_link=True))

    fx = art / "effect" / "effect"
    for name in ("101_a1", "102_a1", "102_kick"):
        write(fx / (name + ".prefab"), effect(name, [(0.3, 0.0, 0.2, 30)], animated=True))
        write(fx / (name + ".controller"), json.dumps({"states": [{"name": name, "clip": name, "length": 0.25}]}) + "\n")
    for name in ("101_r1", "102_r1"):
        write(fx / (name + ".prefab"), effect(name, [(0.6, 0.0, 0.3, 40), (0.4, 0.1, 0.2, 20)]))
    write(fx / "101_fireball.prefab", effect("101_fireball", [(0.2, 0.0, 0.25, 20)]))
    for name in ("hit01", "hit02", "def01", "po"):
        write(fx / (name + ".prefab"), effect(name, [(0.15, 0.0, 0.25, 60)]))

    if "--no-sounds" in sys.argv:
        return
    tones = {"swing1": 660, "swing2": 550, "jump1": 330, "super1": 220, "voice_r1": 300, "voice_win": 440,
             "voice_win1": 494}
    for role in ("101", "102"):
        for name, freq in tones.items():
            out = art / "model" / role / "sound" / (name + ".mp3")
            out.parent.mkdir(parents=True, exist_ok=True)
            subprocess.run(["sox", "-n", "-r", "8000", "-c", "1", str(out), "synth", "0.15", "sine", str(freq),
                            "fade", "0", "0.15", "0.05"], check=True)
    for name, freq in {"hit_s1": 880, "hit_s2": 990, "hit_s3": 770, "def_s1": 150}.items():
        out = art / "model" / "sound" / (name + ".mp3")
        out.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["sox", "-n", "-r", "8000", "-c", "1", str(out), "synth", "0.1", "square", str(freq),
                        "fade", "0", "0.1", "0.03"], check=True)


main()
