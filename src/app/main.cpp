#include "app/app.hpp"

int main(int argc, char** argv) { return ls::app::Main(argc, argv); }
