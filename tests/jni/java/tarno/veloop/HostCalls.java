package tarno.veloop;

import java.util.ArrayList;
import java.util.List;

// What the test host was asked to do, in order, and the one method that is to fail.
public final class HostCalls {
    private static final List<String> calls = new ArrayList<>();
    private static volatile String failingMethod = "";

    private HostCalls() {}

    static synchronized void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method);
        for (Object arg : args) {
            line.append(' ').append(arg);
        }
        calls.add(line.toString());
        if (method.equals(failingMethod)) {
            throw new IllegalStateException("host refused " + method);
        }
    }

    // One line per call; the record starts afresh.
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static String liveThreadNames() {
        StringBuilder names = new StringBuilder();
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            names.append(thread.getName()).append('\n');
        }
        return names.toString();
    }

    public static void failIn(String method) {
        failingMethod = method;
    }
}
