// A pupil's machine for the class server's load test: sends an outbox of results, as the program
// does at its start, and ends with 0 when the server accepted them all.
// Usage: classserver_pupil CONNECTION FOLDER PUPIL COUNT
#include "ServerFixture.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 3;
    if (!serverfixture::fillOutbox(args[2], args[3], args[4].toInt()))
        return 4;
    return serverfixture::runPupilMachine(args[1], args[2], args[3]);
}
