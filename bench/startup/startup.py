#!/usr/bin/env python3
"""Times the editor's start-up (launch until the window is first painted with the default template decoded)
and its peak memory, side by side with a bare Qt program showing a six-tab notebook. A second row gives the
editor's figures until the tabs it builds after the first paint are built too."""
import os
import statistics
import sys
import time


def run(program, cwd, runs, until="1"):
    env = dict(os.environ, KQ_QUIT_AFTER_STARTUP=until)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    times, rss = [], []
    for _ in range(runs):
        start = time.perf_counter()
        pid = os.fork()
        if pid == 0:
            os.chdir(cwd)
            devnull = os.open(os.devnull, os.O_WRONLY)
            os.dup2(devnull, 1)
            os.dup2(devnull, 2)
            os.execve(program, [program], env)
        _, status, usage = os.wait4(pid, 0)
        times.append(time.perf_counter() - start)
        rss.append(usage.ru_maxrss)
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"{program} failed")
    return statistics.median(times), statistics.median(rss)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    source = sys.argv[2] if len(sys.argv) > 2 else "."
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    editor = os.path.abspath(os.path.join(build, "src/editor/kq-editor"))
    bare = os.path.abspath(os.path.join(build, "bench/bench_bare_notebook"))
    e_time, e_rss = run(editor, source, runs)
    t_time, t_rss = run(editor, source, runs, until="tabs")
    b_time, b_rss = run(bare, source, runs)
    print(f"{'program':<22}{'median start-up':>18}{'peak memory':>16}")
    print(f"{'kq-editor':<22}{e_time * 1000:>15.1f} ms{e_rss / 1024:>13.1f} MB")
    print(f"{'  (all tabs built)':<22}{t_time * 1000:>15.1f} ms{t_rss / 1024:>13.1f} MB")
    print(f"{'bare six-tab notebook':<22}{b_time * 1000:>15.1f} ms{b_rss / 1024:>13.1f} MB")
    print(f"ratio: time {e_time / b_time:.2f}, memory {e_rss / b_rss:.2f}")


if __name__ == "__main__":
    main()
