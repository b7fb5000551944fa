#include "window_start.h"

#include "unit2.h"

std::unique_ptr<TForm1> StartWindow(const TCommandLine& Line, const QString& ApplicationDir) {
    auto form = std::make_unique<TForm1>(ApplicationDir, Line.TimeLimitSeconds);
    form->Form2 = new TForm2(form.get());
    // Shown first, so that a file error's message box stands over the window.
    form->show();
    if (!Line.File.empty()) form->OpenCommandLineDocument(QString::fromStdString(Line.File));
    form->OfferRecoveries();
    return form;
}
