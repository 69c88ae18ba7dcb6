// Start-up block: the application object with its title, the main form, the message loop.

#include <memory>

#include "app/application.h"
#include "zadovidedev/modreport.h"

int main(int argc, char** argv) {
    app::Application application(argc, argv);
    application.setTitle(QStringLiteral("TAVU Printer"));
    std::unique_ptr<TfrmTAVUDef> form;
    try {
        form = std::make_unique<TfrmTAVUDef>();
    } catch (const std::exception& error) {
        app::lastResort(error);
        return 1;
    }
    const int code = application.run(form.get());
    form.reset();
    return code;
}
