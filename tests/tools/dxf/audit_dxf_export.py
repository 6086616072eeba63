"""Exports each project given as DXF with the quillet tool and reads it back with ezdxf, an
independent DXF reader: the file must load, its audit must report no error and fix nothing, and
what it holds must be what the project has (every layer, the alignment's length along the
polyline with its bulges, one frame per section).

Usage: audit_dxf_export.py QUILLET OUT_DIR PROJECT...
"""
import math
import os
import re
import subprocess
import sys

try:
    import ezdxf
except ImportError:
    sys.exit("audit_dxf_export.py: Debian's python3-ezdxf is missing; scripts/setup.sh installs it")

LAYERS = {
    "PLAN-ALIGNMENT", "PLAN-MAINPOINTS", "PLAN-JD",
    "PROFILE-GRID", "PROFILE-GROUND", "PROFILE-DESIGN", "PROFILE-VCURVES",
    "SECTION-FRAME", "SECTION-GRID", "SECTION-GROUND", "SECTION-OUTLINE", "SECTION-CUTSTEPS",
    "SECTION-PAVEMENT", "SECTION-DITCH",
    "SECTION-CENTRE", "SECTION-LABELS", "SECTION-TITLE",
}


def polyline_length(polyline):
    """Length along the vertices, each segment straight or the arc its bulge makes."""
    points = [(v.dxf.location.x, v.dxf.location.y, v.dxf.bulge) for v in polyline.vertices]
    length = 0.0
    for (x1, y1, bulge), (x2, y2, _) in zip(points, points[1:]):
        chord = math.hypot(x2 - x1, y2 - y1)
        if bulge == 0.0:
            length += chord
            continue
        angle = 4.0 * math.atan(abs(bulge))  # the arc's central angle
        length += chord / (2.0 * math.sin(angle / 2.0)) * angle
    return length


def run(args):
    result = subprocess.run(args, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{' '.join(args)} failed ({result.returncode}): {result.stderr}")
    return result.stdout


def check(quillet, out_dir, project):
    name = os.path.splitext(os.path.basename(project))[0]
    dxf = os.path.join(out_dir, name + ".dxf")
    run([quillet, "export", project, "--format", "dxf", "--out", dxf])
    info = run([quillet, "info", project])
    length = float(re.search(r"own stakes 0 to ([0-9.]+)", info).group(1))
    sections = run([quillet, "sections", project, "--format", "csv"]).strip().splitlines()[1:]

    doc = ezdxf.readfile(dxf)
    auditor = doc.audit()
    problems = [str(e) for e in auditor.errors] + [str(f) for f in auditor.fixes]
    missing = LAYERS - {layer.dxf.name for layer in doc.layers}
    msp = doc.modelspace()
    alignment = [e for e in msp.query("POLYLINE") if e.dxf.layer == "PLAN-ALIGNMENT"]
    outlines = msp.query('POLYLINE[layer=="SECTION-OUTLINE"]')
    failures = []
    if problems:
        failures.append(f"audit: {problems[:5]}")
    if missing:
        failures.append(f"layers missing: {sorted(missing)}")
    if len(alignment) != 1:
        failures.append(f"{len(alignment)} alignment polylines")
    else:
        # Transitions are drawn as chords of about 2 m: each is shorter than its arc by about
        # L k^2 c^2 / 24 (k the curvature), far below 1 mm on these radii.
        drawn = polyline_length(alignment[0])
        if abs(drawn - length) > 0.01:
            failures.append(f"alignment polyline {drawn:.4f} m long, the alignment {length:.4f} m")
    if len(outlines) != len(sections):
        failures.append(f"{len(outlines)} section outlines for {len(sections)} sections")
    for f in failures:
        print(f"{project}: {f}")
    print(f"{project}: {len(msp)} entities, {len(sections)} sections{'' if failures else ', good'}")
    return not failures


def main():
    quillet, out_dir, projects = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(out_dir, exist_ok=True)
    good = [check(quillet, out_dir, p) for p in projects]
    sys.exit(0 if all(good) else 1)


if __name__ == "__main__":
    main()
