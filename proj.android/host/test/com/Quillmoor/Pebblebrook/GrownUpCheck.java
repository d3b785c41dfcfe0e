package com.Quillmoor.Pebblebrook;

import java.util.HashSet;
import java.util.Random;
import java.util.Set;

/** The grown-up's multiplication: numbers in range and new each time, and only the product typed opens. */
public final class GrownUpCheck {
    private static final Checks checks = new Checks("grown-up question");

    /** Returns the given numbers in turn, round and round. */
    static GrownUpQuestion.RandomSource fixed(final int... values) {
        return new GrownUpQuestion.RandomSource() {
            private int next;

            @Override
            public int nextInt(int bound) {
                return values[next++ % values.length];
            }
        };
    }

    public static void main(String[] args) {
        numbersStayInRange();
        numbersChangeEachTime();
        acceptsOnlyTheProduct();
        checks.finish();
    }

    private static void numbersStayInRange() {
        // Values a source should never give are kept in range too.
        int[] draws = {0, 5, 3, 6, -1, Integer.MIN_VALUE, Integer.MAX_VALUE, 11};
        for (int d : draws) {
            GrownUpQuestion q = GrownUpQuestion.next(fixed(d), null);
            checks.check(q.left() >= 4 && q.left() <= 9 && q.right() >= 4 && q.right() <= 9,
                         "draw " + d + " gives " + q.prompt());
        }
        GrownUpQuestion q = GrownUpQuestion.next(fixed(3, 4), null);
        checks.equal("7 \u00d7 8 = ?", q.prompt(), "prompt");
        checks.equal(56, q.answer(), "answer");
    }

    private static void numbersChangeEachTime() {
        // A source stuck on one value still never asks the same question twice in a row.
        GrownUpQuestion.RandomSource stuck = fixed(5);
        GrownUpQuestion previous = null;
        for (int i = 0; i < 6; ++i) {
            GrownUpQuestion q = GrownUpQuestion.next(stuck, previous);
            checks.check(previous == null || q.left() != previous.left() || q.right() != previous.right(),
                         "stuck source repeated " + q.prompt());
            checks.check(q.right() >= 4 && q.right() <= 9, "stuck source out of range: " + q.prompt());
            previous = q;
        }
        final Random random = new Random(7);
        GrownUpQuestion.RandomSource real = new GrownUpQuestion.RandomSource() {
            @Override
            public int nextInt(int bound) {
                return random.nextInt(bound);
            }
        };
        Set<String> seen = new HashSet<>();
        previous = null;
        boolean repeated = false;
        for (int i = 0; i < 2000; ++i) {
            GrownUpQuestion q = GrownUpQuestion.next(real, previous);
            repeated |= previous != null && q.left() == previous.left() && q.right() == previous.right();
            seen.add(q.prompt());
            previous = q;
        }
        checks.check(!repeated, "no question follows itself");
        checks.equal(36, seen.size(), "every pair of 4..9 comes up");
    }

    private static void acceptsOnlyTheProduct() {
        GrownUpQuestion q = GrownUpQuestion.next(fixed(3, 4), null); // 7 x 8
        Object[][] typed = {
            {"56", true}, {" 56\n", true}, {"056", true},
            {"57", false}, {"65", false}, {"5 6", false}, {"", false}, {"  ", false}, {null, false},
            {"-56", false}, {"+56", false}, {"56.0", false}, {"0056", false}, {"56a", false},
            {"\u0665\u0666", false}, // the same digits in another script
            {"99999999999999999999", false},
        };
        for (Object[] t : typed) {
            checks.equal(t[1], q.accepts((String) t[0]), "answer \"" + t[0] + "\" to 7 x 8");
        }
    }
}
