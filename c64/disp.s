; Object displayer: shows the object's sprites as the Browser draws them, with the object's corner at the top-left
; corner of the text screen, in VIC bank 1 ($4000..$7FFF). It only replays the raster schedule that the export
; worked out and placed behind it: no sorting, no searching, and the same writes in every frame. A key press
; switches the sprites off, gives the interrupt and the VIC's bank and screen back and returns to BASIC.
;
; Memory (placed there by the export):
;   $1B00        the schedule's set-up: every sprite register, pointer and multicolour as a frame begins, the
;                screen and character set ($D018), the first raster line ($D012, $D011) and the first
;                interrupt's code in Next; it ends with RTS
;   $1B00 + ..   each raster interrupt's code: its writes, each LDA #value (2 cycles, left out where A already
;                holds the value) and STA register (4), waits of NOPs, then the next line, the next code in Next
;                and JMP $EA81 (or $EA31 in the frame's last interrupt, which lets the KERNAL scan the keyboard)
;   $4000 + 64p  the sprite for pointer p; the screen on a 1 KB block of the bank that holds none of them
;
; Why each write is in time (the cycles the export counts for every write):
;   line start -> the raster interrupt: 7 cycles for the interrupt, 0..7 to end the instruction under way
;   KERNAL entry $FF48 .. JMP ($0314): 29 (PHA 3, TXA 2, PHA 3, TYA 2, PHA 3, TSX 2, LDA $0104,X 4, AND #$10 2, BEQ 3,
;   JMP ($0314) 5)
;   irq below: ASL $D019 6, JMP (Next) 5: the replayed code begins 47..54 cycles after the line's start
;   each write: its STA's last cycle (the write) 2 + 3 cycles after the LDA begins; 6 cycles a write in all
;   on top of those: the cycles a bad line (43) and each shown sprite's fetches (2, and 3 of bus takeover) take
; The export places every write between its earliest (no jitter, only the VIC's own fetch cycles) and latest (7
; cycles of jitter, every takeover cycle too) landing; it must come after the hardware sprite's last sprite has
; shown its last line and before cycle 55 of its sprite's Y line, where the VIC compares Y, and it is refused
; with the sprites and the raster line where that cannot be done.

Next       = $FB            ; the next interrupt's code (set by the schedule)
SavedBank  = $FD            ; $DD00 and $D018 as BASIC had them
SavedMemory = $FE

Schedule   = $1B00

.include "kernal.inc"

.segment "LOADADDR"
        .word   $1A00

.segment "CODE"
start:
        lda     #147                    ; clear the screen BASIC comes back to
        jsr     CHROUT
        lda     $DD00
        sta     SavedBank
        lda     $D018
        sta     SavedMemory

        ; the raster interrupt instead of the CIA one: with the CIA off and acknowledged and the raster interrupt
        ; not yet on, nothing can interrupt while the vector and the registers change
        TakeInterrupt irq
        jsr     Schedule                ; every register as a frame begins, its last one $D018
        lda     SavedBank               ; VIC bank 1: bits 0-1 = %10
        and     #$FC
        ora     #$02
        sta     $DD00
        asl     $D019                   ; no raster interrupt left over from before
        lda     #1
        sta     $D01A
:       jsr     GETIN
        beq     :-
        GiveInterruptBack               ; raster interrupt off first, then nothing interrupts
        lda     #$81                    ; the CIA timer interrupt back on
        sta     $DC0D
        lda     SavedBank
        sta     $DD00
        lda     SavedMemory
        sta     $D018
        lda     #$1B                    ; the raster line's bit 8 clear again
        sta     $D011
        rts

; 11 cycles, then the interrupt's own writes.
irq:    asl     $D019                   ; 6: acknowledged
        jmp     (Next)                  ; 5
