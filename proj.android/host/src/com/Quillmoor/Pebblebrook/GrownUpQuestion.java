package com.Quillmoor.Pebblebrook;

/**
 * The question that stands between a child and a web page: a multiplication of two numbers
 * from 4 to 9, answered by typing the product. Each question differs from the one before, so
 * an answer seen once does not open the next link.
 */
public final class GrownUpQuestion {
    /** Where the numbers come from; the app gives a real random source, tests a fixed one. */
    public interface RandomSource {
        /** A number from 0 to bound - 1. */
        int nextInt(int bound);
    }

    public static final int LOWEST = 4;
    public static final int HIGHEST = 9;
    private static final int CHOICES = HIGHEST - LOWEST + 1;
    // The longest answer is two digits; more typed digits are simply wrong, never parsed.
    private static final int MAX_DIGITS = 3;

    private final int left;
    private final int right;

    GrownUpQuestion(int left, int right) {
        this.left = left;
        this.right = right;
    }

    /** A new question whose numbers are not the previous one's (previous may be null). */
    public static GrownUpQuestion next(RandomSource random, GrownUpQuestion previous) {
        int left = LOWEST + pick(random);
        int right = LOWEST + pick(random);
        if (previous != null && left == previous.left && right == previous.right) {
            // Moving one number on keeps the draw bounded whatever the source returns.
            right = LOWEST + (right - LOWEST + 1) % CHOICES;
        }
        return new GrownUpQuestion(left, right);
    }

    private static int pick(RandomSource random) {
        int n = random.nextInt(CHOICES) % CHOICES;
        return n < 0 ? n + CHOICES : n;
    }

    public int left() {
        return left;
    }

    public int right() {
        return right;
    }

    /** The product the grown-up must type. */
    public int answer() {
        return left * right;
    }

    /** The question as it is shown, such as "7 × 8 = ?". */
    public String prompt() {
        return left + " \u00d7 " + right + " = ?";
    }

    /** True only for the product typed in plain digits (blanks around them allowed). */
    public boolean accepts(String typed) {
        if (typed == null) return false;
        String digits = typed.trim();
        if (digits.isEmpty() || digits.length() > MAX_DIGITS) return false;
        int value = 0;
        for (int i = 0; i < digits.length(); ++i) {
            char c = digits.charAt(i);
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        return value == answer();
    }
}
