#include "app/application.h"
#include "app/display.h"
#include "app/form1.h"
#include "packaging/identity.h"

int main(int, char** argv) {
    // The program takes no command line, so Qt is not shown one either.
    int argc = 1;
    char* args[] = {argv[0], nullptr};
    app::DisplayOpening opening(argv[0]);
    app::Application application(argc, args);
    opening.end();
    packaging::applyApplicationIdentity();  // name, version, desktop entry and icon
    app::TForm1 form;
    form.show();
    return application.exec();
}
