/*
 * Answers what the arguments alone can settle, and otherwise builds the application and runs its
 * event loop.
 */
#include "domain/state/start_up.h"
#include "gui/app/application.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[])
{
    // Read from argv, since QCoreApplication::arguments() needs an application object first.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<int> code = tv::answerWithoutDisplay(rawArguments))
        return *code;

    QApplication qtApplication(argc, argv);
    tv::Application application(QCoreApplication::arguments());
    if (const std::optional<int> code = application.exitCode())
        return *code;
    return QApplication::exec();
}
