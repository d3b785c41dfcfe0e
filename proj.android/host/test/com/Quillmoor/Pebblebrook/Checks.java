package com.Quillmoor.Pebblebrook;

import java.util.ArrayList;
import java.util.List;

/** A named set of checks that prints each failure and exits 1 when there was any. */
final class Checks {
    private final String name;
    private final List<String> failures = new ArrayList<>();
    private int count;

    Checks(String name) {
        this.name = name;
    }

    void check(boolean ok, String what) {
        ++count;
        if (!ok) failures.add(what);
    }

    void equal(Object expected, Object actual, String what) {
        boolean same = expected == null ? actual == null : expected.equals(actual);
        check(same, what + ": expected " + expected + ", got " + actual);
    }

    void finish() {
        for (String f : failures) System.out.println("FAILED: " + f);
        System.out.println(name + ": " + count + " checks, " + failures.size() + " failing");
        System.exit(failures.isEmpty() ? 0 : 1);
    }
}
