/* Runs one C64 program file under sim65 far enough for the displayers' tests: loads it at its load address into a
   memory laid out as after the C64 has started BASIC, starts it as SYS does, and prints the machine state as hex
   lines: "state setup" at the first key poll, then for every key poll one frame ("frame N") with an interrupt of
   the CIA timer while it is on ("cia K") and the raster interrupts the program asks for ("irq LINE K", K = how many
   times it went on to the KERNAL's $EA31), and "state exit" once the program has returned. A key comes after the
   number of frames given on the command line.

   Timing: with SITES (hex addresses of 3-byte instructions in the program, comma-separated, or "-") each of them,
   the handler's first instruction and the handler's arrival at $EA31/$EA81 is an event. "log" prints every event
   as it happens ("event ADDR A X Y", ADDR "end" for the arrival; the registers before the instruction runs).
   "stop F I E" ends the run, with nothing printed, at event E of raster interrupt I of frame F (F and I counted
   from 0, E from 1); sim65 -c then prints the cycles run so far. Each event before it costs 45 cycles of its own
   (the trap's JSR and RTS, the counting). All numbers are passed with three digits so that every run parses the same.

   Usage: harness.sim PROGRAM.prg FRAMES [SITES log | SITES stop F I E] */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define PEEK(a) (*(unsigned char*)(a))
#define POKE(a, v) (*(unsigned char*)(a) = (v))
#define say if (!quiet) printf

extern void __fastcall__ run_program(unsigned address);
extern void call_irq(void);
extern void getin_stub(void);
extern void chrout_stub(void);
extern void kernal_irq_stub(void);
extern void irq_return_stub(void);
extern void event(void);
extern unsigned char kernalIrqs;
extern unsigned char eventLog, eventsLeft, eventA, eventX, eventY;

#define MaxSites 640
static unsigned sites[MaxSites];
static unsigned char traps[MaxSites][7];   /* JSR event, the instruction, RTS */
static unsigned siteCount;
static unsigned char timing, stopping, quiet;
static unsigned stopFrame, stopIrq, stopEvent;

static unsigned framesBeforeKey;
static unsigned frame;
static unsigned char polled;
static char line[2 * 1024 + 16];
static const char digits[] = "0123456789abcdef";

static void hexLine(const char* tag, unsigned from, unsigned count)
{
    char* out = line;
    while (count--) {
        unsigned char b = PEEK(from++);
        *out++ = digits[b >> 4];
        *out++ = digits[b & 15];
    }
    *out = 0;
    say("%s %s\n", tag, line);
}

/* The sprite pointers where the VIC reads them: the last 8 bytes of its screen, in the bank $DD00 chooses. */
static void registers(void)
{
    unsigned bank = (3 - (PEEK(0xDD00) & 3)) * 0x4000u;
    hexLine("vic", 0xD000, 47);
    hexLine("pointers", bank + (PEEK(0xD018) >> 4) * 0x400u + 0x3F8, 8);
}

/* The raster line, 9 bits: $D011 bit 7 above $D012. */
static unsigned rasterLine(void)
{
    return PEEK(0xD012) | (PEEK(0xD011) & 0x80) << 1;
}

static void state(const char* tag)
{
    say("state %s\n", tag);
    registers();
    hexLine("vector", 0x0314, 2);
    hexLine("bank", 0xDD00, 1);
    hexLine("cia", 0xDC0D, 1);
    hexLine("zeropage", 0x0002, 35);
    hexLine("colour", 0xD800, 1000);
    hexLine("screen", 0x0400, 1000);
    hexLine("screenbank", (3 - (PEEK(0xDD00) & 3)) * 0x4000u + (PEEK(0xD018) >> 4) * 0x400u, 1008);
    hexLine("shape", 0x3FC0, 64);
}

static void jumpAt(unsigned address, void (*to)(void))
{
    POKE(address, 0x4C);
    POKE(address + 1, (unsigned)to & 0xFF);
    POKE(address + 2, (unsigned)to >> 8);
}

static void startMachine(void)
{
    unsigned i;
    memset((void*)0x0400, 0x01, 1000);      /* text on the screen ... */
    memset((void*)0xD800, 14, 1000);        /* ... in light blue */
    memset((void*)0xD000, 0, 47);
    POKE(0xD011, 0x1B);
    POKE(0xDD00, 0x97);                     /* VIC bank 0 */
    POKE(0xD016, 0xC8);
    POKE(0xD018, 0x15);
    POKE(0xD020, 14);
    POKE(0xD021, 6);
    for (i = 0; i < 8; ++i)
        POKE(0xD027 + i, i + 1);
    POKE(0xDC0D, 0x81);                     /* CIA timer interrupt on */
    POKE(0x0286, 14);                       /* text colour */
    POKE(0x0314, 0x31);                     /* interrupt vector $EA31 */
    POKE(0x0315, 0xEA);
    memset((void*)0x07F8, 0, 8);
    memset((void*)0x3FC0, 0, 64);
    for (i = 0; i < 35; ++i)                /* BASIC's values in the zero page */
        POKE(0x0002 + i, 0xA0 + i);
    jumpAt(0xFFE4, getin_stub);
    jumpAt(0xFFD2, chrout_stub);
    jumpAt(0xEA31, kernal_irq_stub);
    jumpAt(0xEA81, irq_return_stub);
}

/* Puts a JSR to a trap over the 3-byte instruction at `site`; the trap reports the event, then runs it. */
static void trap(unsigned site)
{
    unsigned char* t = traps[siteCount];
    sites[siteCount++] = site;
    t[0] = 0x20;
    t[1] = (unsigned)event & 0xFF;
    t[2] = (unsigned)event >> 8;
    memcpy(t + 3, (void*)site, 3);
    t[6] = 0x60;
    POKE(site, 0x20);
    POKE(site + 1, (unsigned)t & 0xFF);
    POKE(site + 2, (unsigned)t >> 8);
}

void __fastcall__ harness_event(unsigned from)
{
    unsigned i;
    for (i = 0; i < siteCount; ++i)
        if ((unsigned)traps[i] + 2 == from) {
            say("event %x %u %u %u\n", sites[i], eventA, eventX, eventY);
            return;
        }
    say("event end %u %u %u\n", eventA, eventX, eventY);
}

void harness_stop(void)
{
    exit(0);
}

/* Arms the event count for the next interrupt: only the one asked for can reach 0. */
static void arm(unsigned index)
{
    eventsLeft = stopping && frame == stopFrame && index == stopIrq ? stopEvent : 0;
}

static void runFrame(void)
{
    unsigned raster, next;
    unsigned calls = 0;
    say("frame %u\n", frame);
    if (PEEK(0xDC0D) != 0x7F) {             /* the last write left the CIA timer interrupt on */
        POKE(0xD019, 0x00);
        kernalIrqs = 0;
        eventsLeft = 0;
        call_irq();
        say("cia %u\n", kernalIrqs);
        registers();
    }
    if (!(PEEK(0xD01A) & 1))
        return;
    raster = rasterLine();
    for (;;) {
        POKE(0xD012, raster & 0xFF);        /* the raster has reached the line asked for */
        POKE(0xD011, (PEEK(0xD011) & 0x7F) | (raster >> 1 & 0x80));
        POKE(0xD019, 0x81);
        kernalIrqs = 0;
        arm(calls);
        call_irq();
        next = rasterLine();                /* the line the handler asks for next */
        say("irq %u %u\n", raster, kernalIrqs);
        registers();
        if (next <= raster || ++calls > 300)
            break;                          /* next frame */
        raster = next;
    }
}

unsigned char harness_getin(void)
{
    if (!polled) {
        polled = 1;
        state("setup");
        if (timing)
            trap(PEEK(0x0314) | PEEK(0x0315) << 8);   /* the handler's first instruction */
    }
    eventsLeft = 0;
    if (frame < framesBeforeKey) {
        runFrame();
        ++frame;
        return 0;
    }
    return ' ';
}

void __fastcall__ harness_chrout(unsigned char c)
{
    say("chrout %u\n", c);
    if (c == 147)
        memset((void*)0x0400, 0x20, 1000);
}

int main(int argc, char* argv[])
{
    FILE* file;
    unsigned address;
    if (argc < 3) {
        puts("error usage");
        return 2;
    }
    framesBeforeKey = atoi(argv[2]);
    if (argc >= 5) {
        timing = 1;
        eventLog = strcmp(argv[4], "log") == 0 ? 0x80 : 0;
        if (argc >= 8 && strcmp(argv[4], "stop") == 0) {
            stopping = 1;
            stopFrame = atoi(argv[5]);
            stopIrq = atoi(argv[6]);
            stopEvent = atoi(argv[7]);
            quiet = 1;                      /* the cycles are all that is wanted */
        }
    }
    file = fopen(argv[1], "rb");
    if (!file) {
        puts("error open");
        return 3;
    }
    address = fgetc(file);
    address |= fgetc(file) << 8;
    if (address < 0x0800 || address >= 0x8000) {
        puts("error address");
        return 4;
    }
    fread((void*)address, 1, 0x8000 - address, file);
    fclose(file);
    startMachine();
    if (timing && strcmp(argv[3], "-") != 0) {
        const char* at = argv[3];
        while (*at && siteCount < MaxSites - 1) {
            trap((unsigned)strtoul(at, (char**)&at, 16));
            if (*at == ',')
                ++at;
        }
    }
    say("start %u\n", address);
    run_program(address);
    state("exit");
    return 0;
}
