// A header of the fixture's shell library.
#pragma once
