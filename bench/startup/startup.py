#!/usr/bin/env python3
"""Times the editor's start-up (launch until the window, with every tab built, has been painted for the first time
with the default template decoded) and its peak memory, side by side with a bare Qt program showing a six-tab
notebook. Both programs print the monotonic clock when they get there; CPU time and peak memory are those of the
whole run."""
import os
import statistics
import sys
import time


def run_once(program, cwd):
    """One start of the program: the time until it printed the clock, its CPU time and peak memory."""
    env = dict(os.environ, KQ_QUIT_AFTER_STARTUP="1")
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    read_end, write_end = os.pipe()
    start = time.monotonic_ns()
    pid = os.fork()
    if pid == 0:
        os.chdir(cwd)
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(write_end, 1)
        os.dup2(devnull, 2)
        os.execve(program, [program], env)
    os.close(write_end)
    with os.fdopen(read_end) as output:
        reached = output.read().split()
    _, status, usage = os.wait4(pid, 0)
    if not reached:
        sys.exit(f"{program} printed no time")
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{program} failed")
    return (int(reached[-1]) - start) / 1e9, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def medians(samples):
    return tuple(statistics.median(sample[i] for sample in samples) for i in range(3))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    source = sys.argv[2] if len(sys.argv) > 2 else "."
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    editor = os.path.abspath(os.path.join(build, "src/editor/kq-editor"))
    bare = os.path.abspath(os.path.join(build, "bench/bench_bare_notebook"))
    # The two programs take turns, so that a machine whose speed drifts during the run slows both alike.
    editor_samples, bare_samples = [], []
    for _ in range(runs):
        editor_samples.append(run_once(editor, source))
        bare_samples.append(run_once(bare, source))
    editor_run = medians(editor_samples)
    bare_run = medians(bare_samples)
    # CPU time is steadier than wall time on a busy machine; both are medians.
    print(f"{'program':<22}{'start-up':>12}{'CPU time':>12}{'peak memory':>14}")
    for name, (wall, cpu, rss) in (("kq-editor", editor_run), ("bare six-tab notebook", bare_run)):
        print(f"{name:<22}{wall * 1000:>9.1f} ms{cpu * 1000:>9.1f} ms{rss / 1024:>11.1f} MB")
    e_time, e_cpu, e_rss = editor_run
    b_time, b_cpu, b_rss = bare_run
    print(f"ratio: time {e_time / b_time:.2f}, CPU {e_cpu / b_cpu:.2f}, memory {e_rss / b_rss:.2f}")


if __name__ == "__main__":
    main()
