#include <cstdio>
#include <cstdlib>

#include "app/application.h"
#include "app/display.h"
#include "app/form1.h"
#include "packaging/identity.h"

int main(int, char** argv) {
    if (!app::displayAvailable(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                               std::getenv("WAYLAND_DISPLAY"))) {
        std::fputs(
            "ombrix: no display found; run it in a desktop session, or under Xvfb: "
            "xvfb-run ./build/app/ombrix\n",
            stderr);
        return 2;
    }
    // The program takes no command line, so Qt is not shown one either.
    int argc = 1;
    char* args[] = {argv[0], nullptr};
    app::Application application(argc, args);
    packaging::applyApplicationIdentity();  // name, version, desktop entry and icon
    app::TForm1 form;
    form.show();
    return application.exec();
}
