// Gives the fixture library "low" something to compile; the link check never builds it.
int LowFixture() { return 0; }
