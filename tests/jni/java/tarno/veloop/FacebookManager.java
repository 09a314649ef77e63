package tarno.veloop;

import java.util.ArrayList;
import java.util.List;

// Posts are answered the way the real network answers: later, from a thread of its own.
public final class FacebookManager {
    private static final List<Thread> answering = new ArrayList<>();
    private static volatile String answer = "Y";

    private FacebookManager() {}

    public static native void FacebookCallback(String status);

    public static void PostScreenshot(String levelId, String message) {
        HostCalls.record("PostScreenshot", levelId, message);
        answerFromOwnThread(answer);
    }

    // Calls back from a new Java thread and waits for it; returns that thread's name.
    public static String answerNow(String status) throws InterruptedException {
        Thread thread = answerFromOwnThread(status);
        thread.join();
        return thread.getName();
    }

    public static synchronized void awaitAnswers() throws InterruptedException {
        for (Thread thread : answering) {
            thread.join();
        }
        answering.clear();
    }

    public static void answerPostsWith(String status) {
        answer = status;
    }

    private static synchronized Thread answerFromOwnThread(String status) {
        Thread thread = new Thread(() -> FacebookCallback(status), "social-network");
        answering.add(thread);
        thread.start();
        return thread;
    }
}
