import java.io.File;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;

// Loads the host classes through a class loader of their own, as an application's classes are:
// the system class loader, which native code reaches from a thread it attached, cannot see them.
public final class HostSandbox {
    private static ClassLoader loader;

    private HostSandbox() {}

    public static synchronized Class<?> load(String name) throws ClassNotFoundException, MalformedURLException {
        if (loader == null) {
            URL classes = new File(System.getProperty("veloop.host.classes")).toURI().toURL();
            loader = new URLClassLoader(new URL[] {classes}, ClassLoader.getPlatformClassLoader());
        }
        return Class.forName(name, true, loader);
    }
}
