// A header of the fixture's window layer.
#pragma once
