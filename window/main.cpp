/*
 * Creates the application before its form; Run's result is the exit code.
 */
#include "toolkit/application.h"
#include "window/form1.h"

int main(int, char** argv) {
    toolkit::Application application(argv[0]);
    Form1 = application.CreateForm<TForm1>();
    return application.Run();
}
