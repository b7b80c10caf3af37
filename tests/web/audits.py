"""The page as two auditing tools judge it, from the npm registry (Debian
packages neither) and installed by scripts/install-deps into the folder
that the tests are given: Lighthouse's accessibility, best-practices and
SEO audits of the served page, and axe-core's rules run inside the page
in any state a test brings it to (a prompt up, the message up), which
Lighthouse, auditing the page as it loads, never sees. Their reports are
read here; a report that says nothing this reader can read is
NotUnderstood, and so is a tool that could not run.
"""
import json
import os
import shutil
import subprocess
import tempfile
from pathlib import Path

from readers import NotUnderstood
from webpage import chromium_arguments

# The categories audited, each to be scored 100.
CATEGORIES = ("accessibility", "best-practices", "seo")


def lighthouse(url, tools, desktop=False, seconds=180):
    """Lighthouse's report (its JSON) of the page at `url`, audited as on a
    phone (Lighthouse's own emulation), or with `desktop` as on a
    desktop, in Debian's Chromium, headless, with a profile of its own."""
    cli = Path(tools) / "node_modules" / "lighthouse" / "cli" / "index.js"
    node = shutil.which("node")
    if not cli.is_file() or not node:
        raise NotUnderstood(f"Lighthouse could not run: {'no node' if not node else f'no {cli}'} "
                            "(scripts/install-deps installs it)")
    with tempfile.TemporaryDirectory() as scratch:
        report = Path(scratch) / "report.json"
        command = [node, str(cli), url, f"--only-categories={','.join(CATEGORIES)}",
                   "--output=json", f"--output-path={report}", "--quiet",
                   "--chrome-flags=" + " ".join(chromium_arguments())]
        if desktop:
            command.append("--preset=desktop")
        env = dict(os.environ, CHROME_PATH=shutil.which("chromium") or "chromium", TMPDIR=scratch)
        try:
            done = subprocess.run(command, capture_output=True, text=True, env=env,
                                  stdin=subprocess.DEVNULL, timeout=seconds)
        except subprocess.TimeoutExpired as error:
            raise NotUnderstood(f"Lighthouse did not end within {seconds} s") from error
        if done.returncode != 0:
            raise NotUnderstood(f"Lighthouse could not run (exit status {done.returncode}): "
                                f"{done.stderr.strip()[-300:]}")
        try:
            return json.loads(report.read_text())
        except (OSError, ValueError) as error:
            raise NotUnderstood(f"Lighthouse wrote no report ({error})") from error


def lighthouse_problems(report, categories=CATEGORIES):
    """Each category of `categories` that scored under 100, with the
    audits that cost it points: [(category, score, [(audit, title)])];
    NotUnderstood for a report without the categories' scores (as one
    whose run failed, whose scores are null)."""
    if not isinstance(report, dict) or not report.get("lighthouseVersion"):
        raise NotUnderstood("no Lighthouse report")
    if report.get("runtimeError"):
        raise NotUnderstood(f"Lighthouse's run failed: {report['runtimeError']}")
    found = report.get("categories") or {}
    audits = report.get("audits") or {}
    problems = []
    for name in categories:
        category = found.get(name)
        if not isinstance(category, dict) or not isinstance(category.get("score"), (int, float)) \
                or not category.get("auditRefs"):
            raise NotUnderstood(f"the report has no score for {name}")
        if category["score"] < 1:
            lost = [(ref["id"], audits.get(ref["id"], {}).get("title"))
                    for ref in category["auditRefs"]
                    if ref.get("weight") and (audits.get(ref["id"], {}).get("score") or 0) < 1]
            problems.append((name, category["score"], lost))
    return problems


def axe(page, tools):
    """axe-core's results for the page as it is now (its every rule, WCAG's
    and best practice's)."""
    source = Path(tools) / "node_modules" / "axe-core" / "axe.min.js"
    if not source.is_file():
        raise NotUnderstood(f"axe-core could not run: no {source} (scripts/install-deps installs it)")
    page.driver.execute_script(source.read_text())
    return page.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "axe.run(document, {resultTypes: ['violations']})"
        "  .then((results) => done(results), (e) => done({error: String(e)}));")


def axe_problems(results):
    """The rules the page breaks, each with the elements that break it:
    [(rule, impact, [target])]; NotUnderstood for results that are not
    axe-core's (no engine named, no list of violations, an error) or that
    show no rule checked at all."""
    if not isinstance(results, dict) or results.get("error"):
        raise NotUnderstood(f"axe-core's run failed: {results}")
    engine = results.get("testEngine") or {}
    if engine.get("name") != "axe-core" or not isinstance(results.get("violations"), list) \
            or not results.get("passes"):
        raise NotUnderstood(f"no results of axe-core's, or no rule that it checked "
                            f"({sorted(results)[:6]})")
    return [(v.get("id"), v.get("impact"), [n.get("target") for n in v.get("nodes", [])])
            for v in results["violations"]]
